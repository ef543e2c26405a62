#include "game/flow/MainMenu.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GameManager.h"

namespace game {

namespace {
// Hidden panels wait this far above their shown place.
constexpr float kHideOffset = 2000;

void MoveTo(const engine::Ref<engine::GameObject>& panel, const engine::Vector2& position) {
    if (panel) panel->transform().SetLocalPosition({position.x, position.y, 0});
}

// Every option is on disk as soon as it is changed.
void SaveSettings(engine::SettingsStore& settings) {
    if (const engine::Result<void> saved = settings.Save(); !saved)
        engine::Log::Warningf("MainMenu: the options were not saved: {}", saved.error);
}

engine::Vector2 LocalPosition(const engine::Ref<engine::GameObject>& panel) {
    if (!panel) return {0, 0};
    const engine::Vector3 position = panel->transform().LocalPosition();
    return {position.x, position.y};
}
} // namespace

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
        .Field("NewGamePressed", &MainMenu::NewGamePressed)
        .Field("ContinuePressed", &MainMenu::ContinuePressed);
}

void MainMenu::OnEnable() {
    const std::array<std::pair<engine::Ref<engine::Toggle>, void (MainMenu::*)(bool)>, 5> handlers{{
        {AmbientToggle, &MainMenu::OnToggleAmbient},
        {HeadBobToggle, &MainMenu::OnToggleHeadBob},
        {ArrowsToggle, &MainMenu::OnToggleArrows},
        {TouchToggle, &MainMenu::OnToggleTouch},
        {SwapToggle, &MainMenu::OnToggleSwap},
    }};
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        const auto& [toggle, handler] = handlers[i];
        if (!toggle) continue;
        listeners_[i] = {toggle, toggle->onValueChanged.AddListener(
                                     [this, handler](bool value) { (this->*handler)(value); }, this)};
    }
}

void MainMenu::OnDisable() {
    for (auto& [toggle, id] : listeners_)
        if (engine::Toggle* listened = toggle.Get()) listened->onValueChanged.RemoveListener(id);
    listeners_ = {};
}

void MainMenu::Start() {
    MenuShowPosition = LocalPosition(Menu);
    MenuHidePosition = {MenuHidePosition.x, MenuHidePosition.y + kHideOffset};
    OptionsHidePosition = LocalPosition(Options);
    OptionsShowPosition = {OptionsHidePosition.x, OptionsHidePosition.y - kHideOffset};

    if (const GameManager* manager = GameManager::Instance.Get()) {
        // The handlers already listen, so each toggle that changes here stores its value again.
        if (AmbientToggle) AmbientToggle->SetIsOn(manager->Ambient > 0);
        if (HeadBobToggle) HeadBobToggle->SetIsOn(manager->bobEnabled);
        if (ArrowsToggle) ArrowsToggle->SetIsOn(manager->arrowsEnabled);
        if (TouchToggle) TouchToggle->SetIsOn(!manager->arrowsEnabled);
        if (TouchToggle) TouchToggle->SetIsOn(manager->mobile);
        if (ArrowsToggle) ArrowsToggle->SetIsOn(!manager->mobile);
        if (SwapToggle) SwapToggle->SetIsOn(manager->swapUI);
    }
    Select(Menu);
}

void MainMenu::NewGame() {
    if (NewGamePressed) return;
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
    const float volume = value ? 1.0f : 0.0f;
    if (AudioManager::Instance)
        AudioManager::Instance->SetVolume(volume, AudioManager::AudioChannel::Ambient);
    engine::SettingsStore& settings = world().System<engine::SettingsStore>();
    settings.SetFloat("Ambient", volume);
    SaveSettings(settings);
}

void MainMenu::HeadBob(bool value) {
    if (GameManager::Instance) GameManager::Instance->bobEnabled = value;
    StoreInt("HeadBob", value ? 1 : 0);
}

void MainMenu::Arrows(bool value) {
    if (TouchToggle) TouchToggle->SetIsOn(!value);
    if (GameManager::Instance) GameManager::Instance->arrowsEnabled = value;
    StoreInt("Arrows", value ? 1 : 0);
    if (GameManager::Instance) GameManager::Instance->mobile = !value;
    StoreInt("Touch", value ? 0 : 1);
}

void MainMenu::Touch(bool value) {
    if (ArrowsToggle) ArrowsToggle->SetIsOn(!value);
    if (GameManager::Instance) GameManager::Instance->mobile = value;
    StoreInt("Touch", value ? 1 : 0);
    if (GameManager::Instance) GameManager::Instance->arrowsEnabled = !value;
    StoreInt("Arrows", value ? 0 : 1);
}

void MainMenu::Swap(bool value) {
    if (GameManager::Instance) GameManager::Instance->swapUI = value;
    StoreInt("Swap", value ? 1 : 0);
}

void MainMenu::StoreInt(const char* key, int value) {
    engine::SettingsStore& settings = world().System<engine::SettingsStore>();
    settings.SetInt(key, value);
    SaveSettings(settings);
}

void MainMenu::Select(const engine::Ref<engine::GameObject>& panel) {
    if (panel) world().System<engine::EventSystem>().SelectFirstIn(*panel);
}

void MainMenu::SelectAgain(engine::Ref<engine::GameObject>& remembered) {
    engine::EventSystem& events = world().System<engine::EventSystem>();
    if (remembered && events.IsNavigable(*remembered))
        events.SetSelectedObject(remembered.Get());
    else
        Select(Menu);
    remembered.Reset();
}

} // namespace game
