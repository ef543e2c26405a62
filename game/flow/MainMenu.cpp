/*
 * Runs the title screen: it starts or continues a game, switches between the menu, options and
 * credits panels, and passes toggle changes on to the shared option functions. OnEnable ties the
 * toggles to their handlers before Start works out the panel positions and sets the toggles from
 * the game manager. ShowOptions and ShowCredits remember the selected control, and ShowMenu and
 * HideCredits give it back through SelectAgain. ShowOptions and ShowMenu rely on the positions
 * that Start has worked out.
 */
#include "game/flow/MainMenu.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/MenuOptions.h"

namespace game {

using menu_options::kHideOffset;
using menu_options::LocalPosition;
using menu_options::MoveTo;

// MenuHidePosition is declared because Start adds to its declared value; the other three positions
// come entirely from where the panels stand.
void MainMenu::DeclareFields(engine::FieldTable<MainMenu>& table) {
    table.Field("Menu", &MainMenu::Menu)
        .Field("Options", &MainMenu::Options)
        .Field("Credits", &MainMenu::Credits)
        .Field("MenuHidePosition", &MainMenu::MenuHidePosition)
        .Field("AmbientToggle", &MainMenu::AmbientToggle)
        .Field("HeadBobToggle", &MainMenu::HeadBobToggle)
        .Field("ArrowsToggle", &MainMenu::ArrowsToggle)
        .Field("TouchToggle", &MainMenu::TouchToggle)
        .Field("SwapToggle", &MainMenu::SwapToggle)
        .Field("SoftFlashToggle", &MainMenu::SoftFlashToggle)
        .Field("NewGamePressed", &MainMenu::NewGamePressed)
        .Field("ContinuePressed", &MainMenu::ContinuePressed);
}

void MainMenu::OnEnable() {
    const std::array<std::pair<engine::Ref<engine::Toggle>, void (MainMenu::*)(bool)>, 6> handlers{{
        {AmbientToggle, &MainMenu::OnToggleAmbient},
        {HeadBobToggle, &MainMenu::OnToggleHeadBob},
        {ArrowsToggle, &MainMenu::OnToggleArrows},
        {TouchToggle, &MainMenu::OnToggleTouch},
        {SwapToggle, &MainMenu::OnToggleSwap},
        {SoftFlashToggle, &MainMenu::OnToggleSoftFlash},
    }};
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        const auto& [toggle, handler] = handlers[i];
        if (!toggle) continue;
        // The toggle and its listener id share a slot, so OnDisable can remove exactly what was
        // added; a missing toggle leaves its slot empty. The lambda holds a bare this, so it must
        // not outlive the component.
        listeners_[i] = {toggle,
                         toggle->onValueChanged.AddListener(
                             [this, handler = handler](bool value) { (this->*handler)(value); }, this)};
    }
}

void MainMenu::OnDisable() {
    // A toggle may be gone by now, so each reference is resolved before its listener is removed.
    for (auto& [toggle, id] : listeners_)
        if (engine::Toggle* listened = toggle.Get()) listened->onValueChanged.RemoveListener(id);
    listeners_ = {};
}

void MainMenu::Start() {
    MenuShowPosition = LocalPosition(Menu);
    // The hidden place comes from the field, not from where the menu stands: (0, 0) becomes (0,
    // 2000). Running this a second time would add the offset again and give 4000.
    MenuHidePosition = {MenuHidePosition.x, MenuHidePosition.y + kHideOffset};
    OptionsHidePosition = LocalPosition(Options);
    // The options panel is laid out in its hidden place, so one standing at y 2000 is shown at y
    // 0.
    OptionsShowPosition = {OptionsHidePosition.x, OptionsHidePosition.y - kHideOffset};

    // The handlers already listen, so each toggle that changes here stores its value again.
    menu_options::ShowFromGameManager(
        {AmbientToggle.Get(), HeadBobToggle.Get(), ArrowsToggle.Get(), TouchToggle.Get(), SwapToggle.Get(), SoftFlashToggle.Get()});
    Select(Menu);
}

void MainMenu::NewGame() {
    if (NewGamePressed) return;
    // Set before the hand-over, so a second press returns above and does not ask for another fade
    // and scene change.
    NewGamePressed = true;
    if (AudioManager::Instance) AudioManager::Instance->FadeOutAmbient();
    if (GameManager::Instance) GameManager::Instance->NewGame();
}

void MainMenu::Continue() {
    if (ContinuePressed) return;
    ContinuePressed = true;
    if (AudioManager::Instance) AudioManager::Instance->FadeOutAmbient();
    if (GameManager::Instance) GameManager::Instance->ContinueGame();
}

void MainMenu::ShowOptions() {
    MoveTo(Options, OptionsShowPosition);
    MoveTo(Menu, MenuHidePosition);
    // The selection must be read before Select(Options) replaces it, or there would be nothing to
    // go back to.
    if (const auto* events = world().FindSystem<engine::EventSystem>())
        selectedBeforeOptions_ = events->SelectedObject();
    Select(Options);
}

void MainMenu::ShowMenu() {
    MoveTo(Menu, MenuShowPosition);
    MoveTo(Options, OptionsHidePosition);
    SelectAgain(selectedBeforeOptions_);
}

void MainMenu::ShowCredits() {
    if (!Credits) return;
    Credits->SetActive(true);
    if (const auto* events = world().FindSystem<engine::EventSystem>())
        selectedBeforeCredits_ = events->SelectedObject();
    Select(Credits);
}

void MainMenu::HideCredits() {
    if (!Credits) return;
    Credits->SetActive(false);
    SelectAgain(selectedBeforeCredits_);
}

void MainMenu::AmbientSound(bool value) {
    menu_options::AmbientSound(world(), value);
}

void MainMenu::HeadBob(bool value) {
    menu_options::HeadBob(world(), value);
}

void MainMenu::Arrows(bool value) {
    menu_options::Arrows(world(), value, TouchToggle.Get());
}

void MainMenu::Touch(bool value) {
    menu_options::Touch(world(), value, ArrowsToggle.Get());
}

void MainMenu::Swap(bool value) {
    menu_options::SwapFlag(world(), value);
}

void MainMenu::Select(const engine::Ref<engine::GameObject>& panel) {
    if (panel) world().System<engine::EventSystem>().SelectFirstIn(*panel);
}

// Takes the member by reference and clears it at the end, so a remembered control is used only
// once. If nothing was remembered, or the control can no longer be navigated to, the menu's first
// control is selected instead.
void MainMenu::SelectAgain(engine::Ref<engine::GameObject>& remembered) {
    engine::EventSystem& events = world().System<engine::EventSystem>();
    if (remembered && events.IsNavigable(*remembered))
        events.SetSelectedObject(remembered.Get());
    else
        Select(Menu);
    remembered.Reset();
}

void MainMenu::SoftFlash(bool value) {
    menu_options::SoftFlash(world(), value);
}

} // namespace game
