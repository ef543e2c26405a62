/*
 * Applies each option in two places: the running game, through the audio or game manager if there
 * is one, and the settings store, which is written even without a manager. ShowFromGameManager
 * goes the other way and sets the toggles from the manager's values. With handlers listening, a
 * toggle that changes there comes back into the option functions here.
 */
#include "game/flow/MenuOptions.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/SettingsStore.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GameManager.h"

namespace game::menu_options {

namespace {
void SaveSettings(engine::SettingsStore& settings) {
    // A failed save is only logged; the value already set in the store is not rolled back.
    if (const engine::Result<void> saved = settings.Save(); !saved)
        engine::Log::Warningf("Options: the options were not saved: {}", saved.error);
}
} // namespace

void MoveTo(const engine::Ref<engine::GameObject>& panel, const engine::Vector2& position) {
    if (panel) panel->transform().SetLocalPosition({position.x, position.y, 0});
}

// A missing panel reads as (0, 0), and MoveTo ignores it, so callers need no check of their own.
engine::Vector2 LocalPosition(const engine::Ref<engine::GameObject>& panel) {
    if (!panel) return {0, 0};
    const engine::Vector3 position = panel->transform().LocalPosition();
    return {position.x, position.y};
}

void StoreInt(engine::World& world, const char* key, int value) {
    engine::SettingsStore& settings = world.System<engine::SettingsStore>();
    settings.SetInt(key, value);
    SaveSettings(settings);
}

void AmbientSound(engine::World& world, bool value) {
    const float volume = value ? 1.0f : 0.0f;
    if (AudioManager::Instance)
        AudioManager::Instance->SetVolume(volume, AudioManager::AudioChannel::Ambient);
    engine::SettingsStore& settings = world.System<engine::SettingsStore>();
    // Stored as a float, 1 or 0, while the other options are stored as integers.
    settings.SetFloat("Ambient", volume);
    SaveSettings(settings);
}

void HeadBob(engine::World& world, bool value) {
    if (GameManager::Instance) GameManager::Instance->bobEnabled = value;
    StoreInt(world, "HeadBob", value ? 1 : 0);
}

void Arrows(engine::World& world, bool value, engine::Toggle* touchToggle) {
    // Turning the partner can run its listener, and so Touch, inside this call. With value true,
    // the nested Touch(false) sets arrowsEnabled true and mobile false and stores Arrows 1 and
    // Touch 0, just as the lines below do, so both calls agree.
    if (touchToggle) touchToggle->SetIsOn(!value);
    if (GameManager::Instance) GameManager::Instance->arrowsEnabled = value;
    StoreInt(world, "Arrows", value ? 1 : 0);
    if (GameManager::Instance) GameManager::Instance->mobile = !value;
    StoreInt(world, "Touch", value ? 0 : 1);
}

void Touch(engine::World& world, bool value, engine::Toggle* arrowsToggle) {
    if (arrowsToggle) arrowsToggle->SetIsOn(!value);
    if (GameManager::Instance) GameManager::Instance->mobile = value;
    StoreInt(world, "Touch", value ? 1 : 0);
    if (GameManager::Instance) GameManager::Instance->arrowsEnabled = !value;
    StoreInt(world, "Arrows", value ? 0 : 1);
}

void SwapFlag(engine::World& world, bool value) {
    if (GameManager::Instance) GameManager::Instance->swapUI = value;
    StoreInt(world, "Swap", value ? 1 : 0);
}

void SoftFlash(engine::World& world, bool value) {
    if (GameManager::Instance) GameManager::Instance->softHurtFlash = value;
    StoreInt(world, "SoftFlash", value ? 1 : 0);
}

void ShowFromGameManager(const Toggles& toggles, const std::function<void()>& beforeTouch) {
    const GameManager* manager = GameManager::Instance.Get();
    if (!manager) return;
    // Any volume above 0 shows as on: 0.3 does, 0 does not.
    if (toggles.ambient) toggles.ambient->SetIsOn(manager->Ambient > 0);
    if (toggles.headBob) toggles.headBob->SetIsOn(manager->bobEnabled);
    if (toggles.arrows) toggles.arrows->SetIsOn(manager->arrowsEnabled);
    if (toggles.touch) toggles.touch->SetIsOn(!manager->arrowsEnabled);
    if (beforeTouch) beforeTouch();
    // The flag mobile is read only now, after listeners may have rewritten it above. With no
    // listeners and both flags true, the arrow toggle goes on and then off again, and touch ends
    // on.
    if (toggles.touch) toggles.touch->SetIsOn(manager->mobile);
    if (toggles.arrows) toggles.arrows->SetIsOn(!manager->mobile);
    if (toggles.swap) toggles.swap->SetIsOn(manager->swapUI);
    if (toggles.softFlash) toggles.softFlash->SetIsOn(manager->softHurtFlash);
}

} // namespace game::menu_options
