/*
 * Slides the menu and options panels in and out, shows the load dialog, and holds the clock and
 * the player's input meanwhile. ShowMenu and ShowOptions are toggles, and saving, the dialog's
 * answers and Back all work through them, so what a call does depends on MenuActive and
 * OptionsActive. The option toggles are wired in OnEnable and filled from the game manager in
 * Start, in that order, so that filling them also applies the options.
 */
#include "game/flow/InGameMenu.h"

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/HideUI.h"
#include "game/flow/MenuOptions.h"
#include "game/flow/SlideUI.h"
#include "game/save/SaveLoadSystem.h"

namespace game {

namespace {
// Without a SlideUI no page counts as open, and the menu can still be used.
bool APageIsOpen() {
    const SlideUI* pages = SlideUI::Instance.Get();
    return pages && (pages->InventoryActive || pages->MapActive || pages->SpellBookActive);
}

} // namespace

using menu_options::kHideOffset;
using menu_options::LocalPosition;
using menu_options::MoveTo;

void InGameMenu::DeclareFields(engine::FieldTable<InGameMenu>& table) {
    table.Field("Menu", &InGameMenu::Menu)
        .Field("Options", &InGameMenu::Options)
        .Field("ArrowsPad", &InGameMenu::ArrowsPad)
        .Field("Dialog", &InGameMenu::Dialog)
        .Field("ArrowsRect", &InGameMenu::ArrowsRect)
        .Field("HeroRect", &InGameMenu::HeroRect)
        .Field("MenuActive", &InGameMenu::MenuActive)
        .Field("OptionsActive", &InGameMenu::OptionsActive)
        .Field("AmbientToggle", &InGameMenu::AmbientToggle)
        .Field("HeadBobToggle", &InGameMenu::HeadBobToggle)
        .Field("ArrowsToggle", &InGameMenu::ArrowsToggle)
        .Field("TouchToggle", &InGameMenu::TouchToggle)
        .Field("SwapToggle", &InGameMenu::SwapToggle)
        .Field("SoftFlashToggle", &InGameMenu::SoftFlashToggle);
}

void InGameMenu::OnEnable() {
    // The position in this table is also the slot in listeners_. A toggle that is not set leaves
    // its slot empty, and OnDisable passes over it.
    const std::array<std::pair<engine::Ref<engine::Toggle>, void (InGameMenu::*)(bool)>, 6> handlers{{
        {AmbientToggle, &InGameMenu::OnToggleAmbient},
        {HeadBobToggle, &InGameMenu::OnToggleHeadBob},
        {ArrowsToggle, &InGameMenu::OnToggleArrows},
        {TouchToggle, &InGameMenu::OnToggleTouch},
        {SwapToggle, &InGameMenu::OnToggleSwap},
        {SoftFlashToggle, &InGameMenu::OnToggleSoftFlash},
    }};
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        const auto& [toggle, handler] = handlers[i];
        if (!toggle) continue;
        // The lambda copies the member pointer because the table is local and gone by the time the
        // toggle calls.
        listeners_[i] = {toggle,
                         toggle->onValueChanged.AddListener(
                             [this, handler = handler](bool value) { (this->*handler)(value); }, this)};
    }
}

void InGameMenu::OnDisable() {
    for (auto& [toggle, id] : listeners_)
        if (engine::Toggle* listened = toggle.Get()) listened->onValueChanged.RemoveListener(id);
    listeners_ = {};
}

void InGameMenu::Start() {
    // The panels must still be at their hidden places when this runs, since the shown places are
    // reckoned from them, kHideOffset lower.
    MenuHidePosition = LocalPosition(Menu);
    MenuShowPosition = {MenuHidePosition.x, MenuHidePosition.y - kHideOffset};
    OptionsHidePosition = LocalPosition(Options);
    OptionsShowPosition = {OptionsHidePosition.x, OptionsHidePosition.y - kHideOffset};

    // The handlers already listen, so each toggle that changes here applies its option (the HUD
    // corners among them) and stores it again.
    menu_options::ShowFromGameManager(
        {AmbientToggle.Get(), HeadBobToggle.Get(), ArrowsToggle.Get(), TouchToggle.Get(), SwapToggle.Get(), SoftFlashToggle.Get()},
        [this] {
            // Sets the pad from the flag itself, because an arrows toggle that already agrees with
            // the flag reports no change and would leave the pad untouched.
            if (ArrowsPad && GameManager::Instance)
                ArrowsPad->SetActive(GameManager::Instance->arrowsEnabled);
        });
}

void InGameMenu::ShowMenu() {
    // An open page blocks the call both ways, whereas a hidden HUD blocks just the opening, so a
    // menu already open can still be closed.
    if (APageIsOpen()) return;
    if (!MenuActive && HideUI::HudHidden()) return;
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D("Sign");
    if (MenuActive) {
        MoveTo(Menu, MenuHidePosition);
        MenuActive = false;
        HoldWhileOpen();
        return;
    }
    MoveTo(Menu, MenuShowPosition);
    MenuActive = true;
    HoldWhileOpen();
    Select(Menu);
}

void InGameMenu::SaveGame() {
    StartSequence(SaveSequence());
    // Saving is chosen from the open menu, so this toggle closes it.
    ShowMenu();
}

engine::Sequence InGameMenu::SaveSequence() {
    SaveLoadSystem::SaveNew(world());
    co_await engine::WaitSeconds(1);
    co_await engine::NextFrame();
}

void InGameMenu::LoadGame() {
    if (!Dialog) return;
    // The menu stays where it is beneath the dialog; the answer given is what toggles it.
    Dialog->SetActive(true);
    HoldWhileOpen();
    Select(Dialog);
}

bool InGameMenu::DialogShown() const {
    return Dialog && Dialog->ActiveSelf();
}

void InGameMenu::LoadGameYes() {
    // Reloading the Dungeon for a save that is missing or unreadable would throw away the game in
    // play for a new one: then the player is told why and plays on.
    if (SaveLoadSystem::Loadable(world())) StartSequence(LoadSequence());
    // The dialog goes and the menu toggles whether or not the load was started.
    if (Dialog) Dialog->SetActive(false);
    ShowMenu();
}

engine::Sequence InGameMenu::LoadSequence() {
    // The scene change runs as a sequence of the game manager, which survives the load, so it does
    // not depend on this menu living on.
    if (GameManager::Instance) GameManager::Instance->ContinueGame();
    co_await engine::WaitSeconds(1);
}

void InGameMenu::LoadGameNo() {
    if (Dialog) Dialog->SetActive(false);
    ShowMenu();
}

void InGameMenu::ShowOptions() {
    // Read first, and then ShowMenu makes the two panels trade places. With the menu open,
    // ShowMenu closes it and the options slide in; with the options open, ShowMenu brings the menu
    // back and the options leave.
    const bool wasOpen = OptionsActive;
    ShowMenu();
    if (wasOpen) {
        MoveTo(Options, OptionsHidePosition);
        OptionsActive = false;
        HoldWhileOpen();
        return;
    }
    MoveTo(Options, OptionsShowPosition);
    OptionsActive = true;
    // ShowMenu may just have let go of input and clock as it closed the menu; this takes them
    // again for the options.
    HoldWhileOpen();
    Select(Options);
}

void InGameMenu::Back() {
    bool closedAPageOverMenu = false;
    // A listener sets the flag, passed by reference, when it has closed something lying over the
    // menu. Back then stops, so one press closes one layer.
    backOverMenu.Emit(closedAPageOverMenu);
    if (closedAPageOverMenu) return;
    // The dialog is asked about first because it lies over the menu. With nothing open, the last
    // branch opens the menu.
    if (DialogShown())
        LoadGameNo();
    else if (OptionsActive)
        ShowOptions();
    else
        ShowMenu();
}

void InGameMenu::MainMenu() {
    // The game is left behind a fade on the game clock, which the menu must no longer stop.
    world().HoldClock(*this, false);
    // The manager clears all input holds itself, which leaves just the clock to release here.
    if (GameManager::Instance) GameManager::Instance->MainMenu();
}

// Passes on the present state, not a change, so it has to be called after a panel's flag or the
// dialog has been set.
void InGameMenu::HoldWhileOpen() {
    GameManager::HoldPlayerInput(*this, IsOpen());
    world().HoldClock(*this, IsOpen());
    // The button that closed the menu stays selected otherwise, and the next click in the
    // dungeon would be refused as a click on the UI.
    if (!IsOpen())
        if (engine::EventSystem* events = world().FindSystem<engine::EventSystem>())
            events->SetSelectedObject(nullptr);
}

void InGameMenu::AmbientSound(bool value) {
    menu_options::AmbientSound(world(), value);
}

void InGameMenu::HeadBob(bool value) {
    menu_options::HeadBob(world(), value);
}

void InGameMenu::Arrows(bool value) {
    // Arrows and touch are opposites: the pad shows for arrows on or touch off. Each of the two
    // methods hands the other one's toggle to menu_options.
    if (ArrowsPad) ArrowsPad->SetActive(value);
    menu_options::Arrows(world(), value, TouchToggle.Get());
}

void InGameMenu::Touch(bool value) {
    if (ArrowsPad) ArrowsPad->SetActive(!value);
    menu_options::Touch(world(), value, ArrowsToggle.Get());
}

void InGameMenu::Swap(bool value) {
    engine::RectTransform* arrows = ArrowsRect.Get();
    engine::RectTransform* hero = HeroRect.Get();
    // Unswapped, the arrows sit bottom left and the hero's part bottom right; a true value
    // exchanges the corners. Either rectangle may be absent.
    if (arrows) value ? bottomRight(*arrows) : bottomLeft(*arrows);
    if (hero) value ? bottomLeft(*hero) : bottomRight(*hero);
    menu_options::SwapFlag(world(), value);
}

void InGameMenu::bottomLeft(engine::RectTransform& rect) {
    // Anchors and pivot get the same corner, x 0 being left and 1 right, so the rectangle is
    // placed by the corner it sits in.
    rect.SetAnchorsAndPivot({0, 0}, {0, 0});
}

void InGameMenu::bottomRight(engine::RectTransform& rect) {
    rect.SetAnchorsAndPivot({1, 0}, {1, 0});
}

void InGameMenu::Select(const engine::Ref<engine::GameObject>& panel) {
    // A panel that is not set is skipped, but an event system must exist here, unlike in
    // HoldWhileOpen, which looks for one and accepts none.
    if (panel) world().System<engine::EventSystem>().SelectFirstIn(*panel);
}

void InGameMenu::SoftFlash(bool value) {
    menu_options::SoftFlash(world(), value);
}

} // namespace game
