/*
 * Opens, closes and swaps the dungeon's full-screen pages, from keys and from calls by other code.
 * Start works out where each page is shown and hidden, Update turns keys into the Open calls, and
 * these meet in TogglePage, which decides between opening and closing. SlideIn and SlideOut change
 * the page's active flag at once and leave the movement to a Swipe sequence. The active flags
 * therefore tell what was last asked for, not whether a page has finished moving.
 */
#include "game/flow/SlideUI.h"

#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/HideUI.h"
#include "game/flow/InGameMenu.h"

namespace game {

namespace {
constexpr float kPageDrop = 2000;
constexpr int kSecondaryButton = 1;
} // namespace

void SlideUI::DeclareFields(engine::FieldTable<SlideUI>& table) {
    table.Field("UIMap", &SlideUI::UIMap)
        .Field("UIInventory", &SlideUI::UIInventory)
        .Field("UISpellBook", &SlideUI::UISpellBook)
        .Field("SpellBookControl", &SlideUI::SpellBookControl)
        .Field("swipeTime", &SlideUI::swipeTime)
        .Field("MapActive", &SlideUI::MapActive)
        .Field("InventoryActive", &SlideUI::InventoryActive)
        .Field("SpellBookActive", &SlideUI::SpellBookActive);
}

void SlideUI::Start() {
    // A Page holds member pointers, so one loop can serve all three pages: this->*page->object is
    // the panel that the page stands for. A page laid out at y 2000 is shown at y 0, and one
    // without an object keeps its declared positions.
    for (Page* page : {&map_, &inventory_, &spellBook_}) {
        const engine::GameObject* object = (this->*page->object).Get();
        if (!object) continue;
        const engine::Vector3 place = object->transform().LocalPosition();
        this->*page->hide = {place.x, place.y};
        this->*page->show = {place.x, place.y - kPageDrop};
    }
}

void SlideUI::Update() {
    const engine::Input& input = world().System<engine::Input>();
    // The pages stay shut behind the in-game menu: opening one there would also free the hero
    // when it closes, with the menu still showing.
    const bool menuOpen = InGameMenu::Instance && InGameMenu::Instance->IsOpen();
    if (!menuOpen) {
        if (input.GetKeyDown("i")) OpenInventory();
        if (input.GetKeyDown("m")) OpenMap();
        // Without an assigned control the book counts as found, so the key works.
        const bool bookFound = !SpellBookControl || SpellBookControl->ActiveSelf();
        if (input.GetKeyDown("b") && bookFound) OpenSpellBook();
    }
    // Stands outside the menu check, so Escape still reaches Back while the menu is open. An open
    // page comes first and is closed by its own Open call, which works as a toggle.
    if (input.GetKeyDown("escape")) {
        if (InventoryActive)
            OpenInventory();
        else if (SpellBookActive)
            OpenSpellBook();
        else if (MapActive)
            OpenMap();
        else if (InGameMenu::Instance)
            InGameMenu::Instance->Back();
    }
}

void SlideUI::OpenInventory() {
    TogglePage(inventory_, true);
}

void SlideUI::OpenSpellBook() {
    TogglePage(spellBook_, true);
}

void SlideUI::OpenMap() {
    TogglePage(map_, false);
}

void SlideUI::TogglePage(Page& page, bool freezes) {
    // While this button is held, the call is ignored for closing as well as opening, whether it
    // came from a key or a control.
    if (world().System<engine::Input>().GetMouseButton(kSecondaryButton)) return;
    if (this->*page.active) {
        PageClose();
        SlideOut(page);
        SetFreeze(false);
        // The control that closed the page (the HUD's page button) stays selected otherwise, and
        // the next click in the dungeon would be refused as a click on the UI.
        if (engine::EventSystem* events = world().FindSystem<engine::EventSystem>())
            events->SetSelectedObject(nullptr);
        return;
    }
    // Checked only after the closing branch, so a page that is already open can still be closed
    // while the HUD is away.
    if (HideUI::HudHidden()) return;
    PageTurn();
    // When pages are swapped, the old one leaves without the "PageClose" sound. The new page alone
    // then decides the freeze: going from the inventory to the map frees the hero.
    for (Page* other : {&map_, &inventory_, &spellBook_})
        if (other != &page && this->*other->active) SlideOut(*other);
    SlideIn(page);
    SetFreeze(freezes);
}

void SlideUI::SlideIn(Page& page) {
    this->*page.active = true;
    // A closing swipe ends by clearing the active flag. Left running, it would mark the reopened
    // page as closed and pull against the new slide.
    StopSequence(page.slide);
    page.slide = StartSequence(Swipe(page, this->*page.hide, this->*page.show, false));
}

void SlideUI::SlideOut(Page& page) {
    this->*page.active = false;
    StopSequence(page.slide);
    page.slide = StartSequence(Swipe(page, this->*page.show, this->*page.hide, true));
    ReleaseSelectionIn(page);
}

void SlideUI::ReleaseSelectionIn(const Page& page) {
    engine::EventSystem* events = world().FindSystem<engine::EventSystem>();
    const engine::GameObject* root = (this->*page.object).Get();
    if (!events || !root) return;
    const engine::GameObject* selected = events->SelectedObject();
    // Covers the page itself and whatever lies beneath it; a selection elsewhere is left alone.
    if (selected && (selected == root || selected->IsChildOf(*root))) events->SetSelectedObject(nullptr);
}

engine::Sequence SlideUI::Swipe(Page& page, engine::Vector2 currpos, engine::Vector2 newpos, bool Hide) {
    co_await engine::Tween(swipeTime, [&](float fraction) {
        // The object is looked up at each step, as it may go away during the slide. From y 2000 to
        // y 0, a fraction of 0.25 places the page at 1500.
        if (engine::GameObject* object = (this->*page.object).Get()) {
            const engine::Vector2 place = currpos + (newpos - currpos) * fraction;
            object->transform().SetLocalPosition({place.x, place.y, 0});
        }
    });
    if (Hide) this->*page.active = false;
}

void SlideUI::PageTurn() {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D("PageTurn");
}

void SlideUI::PageClose() {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D("PageClose");
}

void SlideUI::SetFreeze(bool frozen) {
    GameManager::HoldPlayerInput(*this, frozen);
}

} // namespace game
