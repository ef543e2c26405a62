/*
 * Applies one level's settings to shared objects when its doorway is entered. Start looks up the
 * map camera and, if needed, the hero's light; TriggerEnter then uses both. Most targets are
 * checked separately, so a missing one skips just its own setting.
 */
#include "game/hero/LevelTrigger.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/messages/HeroText.h"

namespace game {

namespace {
constexpr float kMessageFade = 0.5f;
}

void LevelTrigger::Start() {
    mapCamera = world().FindWithTag("MapCamera");
    if (!lt)
        if (engine::GameObject* hero = world().FindWithTag("Hero"))
            lt = hero->GetComponentInChildren<engine::Light>();
}

void LevelTrigger::TriggerEnter(engine::Collider&) {
    if (GameManager::Instance) GameManager::Instance->Level = Level;
    const engine::Vector3 position = transform().Position();
    // Height is fixed while x and z follow the doorway: one at (12, 1, 40) puts the camera at (12,
    // 20, 40).
    if (mapCamera) mapCamera->transform().SetPosition({position.x, kMapCameraHeight, position.z});
    const std::string& title = gameObject().Name();
    if (HeroText::Instance) HeroText::Instance->hero(title, kMessageFade);
    levelEntered.Emit(title);
    // The match is exact, so any name but "Forest" gets the "Spooky" loop.
    if (AudioManager::Instance)
        AudioManager::Instance->PlayAmbient(title == "Forest" ? "Forest" : "Spooky", 0);
    if (engine::RenderSettings* settings = engine::RenderSettings::Find(world())) settings->fog = fog;
    if (engine::Camera* camera = engine::Camera::Main(world()))
        camera->farClip = fog ? kFoggyFarClip : kClearFarClip;
    if (lt) lt->SetEnabled(heroLight);
}

} // namespace game
