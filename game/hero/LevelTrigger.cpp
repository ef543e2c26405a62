#include "game/hero/LevelTrigger.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "game/ambient/AmbientLight.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundLibrary.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelCells.h"
#include "game/messages/HeroText.h"
#include "game/save/SaveLoadSystem.h"

#include <vector>

namespace game {

namespace {
constexpr float kMessageFade = 0.5f;
}

void LevelTrigger::Awake() {
    // A load applies its records before anything starts, so the targets are looked up here too.
    SaveLoadSystem::gameLoaded.Subscribe(this, [this] {
        if (!HoldsWhereTheHeroStands()) return;
        FindTargets();
        EnterLevel(false);
    });
}

void LevelTrigger::Start() {
    FindTargets();
    // A new game sets the look of the level the hero starts in, as a load does (a load came
    // first); a hero standing in the volume is greeted by it as it meets him.
    if (!entered_ && HoldsWhereTheHeroStands() && !HeroInVolume()) EnterLevel(false);
    if (!ambientLoop.empty() && AmbientLoopName() != ambientLoop)
        engine::Log::Errorf("{}: LevelTrigger.ambientLoop \"{}\" is no loop of the ambient library; "
                            "the level plays \"{}\"",
                            gameObject().Name(), ambientLoop, AmbientLoopName());
}

std::string LevelTrigger::AmbientLoopName() const {
    const AudioManager* audio = AudioManager::Instance.Get();
    if (!ambientLoop.empty() && audio && audio->ambientLibrary &&
        !audio->ambientLibrary->GetClipFromName(ambientLoop).Empty())
        return ambientLoop;
    return gameObject().Name() == "Forest" ? "Forest" : "Spooky";
}

void LevelTrigger::FindTargets() {
    mapCamera = world().FindWithTag("MapCamera");
    if (!lt)
        if (engine::GameObject* hero = world().FindWithTag("Hero"))
            lt = hero->GetComponentInChildren<engine::Light>();
}

void LevelTrigger::TriggerEnter(engine::Collider&) {
    EnterLevel(true);
}

bool LevelTrigger::HeroInVolume() const {
    const engine::GameObject* hero = world().FindWithTag("Hero");
    const auto* box = gameObject().GetComponent<engine::BoxCollider>();
    if (!hero || !box) return false;
    const engine::Bounds volume = box->WorldBounds();
    const engine::Vector3 at = hero->transform().Position();
    return at.x >= volume.min.x && at.x <= volume.max.x && at.z >= volume.min.z && at.z <= volume.max.z;
}

bool LevelTrigger::HoldsWhereTheHeroStands() const {
    const engine::GameObject* hero = world().FindWithTag("Hero");
    if (!hero) return false;
    const engine::Vector3 heroAt = hero->transform().Position();
    const std::vector<LevelCells*> levels = world().FindObjectsOfType<LevelCells>();
    const auto levelOf = [&](const engine::Vector3& point) -> const LevelCells* {
        for (const LevelCells* level : levels)
            if (const auto cell = level->NearestCell(point); cell && cell->kind == LevelCells::kOpen)
                return level;
        return nullptr;
    };
    const LevelCells* heroLevel = levelOf(heroAt);
    if (!heroLevel) return false;
    // The volume is where the trigger acts; its object may stand elsewhere in the level.
    const auto volumeAt = [](const LevelTrigger& trigger) {
        const auto* box = trigger.gameObject().GetComponent<engine::BoxCollider>();
        return box ? trigger.transform().TransformPoint(box->center) : trigger.transform().Position();
    };
    const LevelTrigger* nearest = nullptr;
    float nearestDistance = 0;
    for (const LevelTrigger* trigger : world().FindObjectsOfType<LevelTrigger>()) {
        if (!trigger->Enabled() || !trigger->gameObject().ActiveInHierarchy()) continue;
        const engine::Vector3 at = volumeAt(*trigger);
        if (levelOf(at) != heroLevel) continue;
        const float distance = glm::distance(at, heroAt);
        if (!nearest || distance < nearestDistance) nearest = trigger, nearestDistance = distance;
    }
    return nearest == this;
}

void LevelTrigger::EnterWhereTheHeroStands(engine::World& world) {
    for (LevelTrigger* trigger : world.FindObjectsOfType<LevelTrigger>())
        if (trigger->HoldsWhereTheHeroStands()) {
            // Put down in the doorway, he is met there by the volume's next touch, as walking in.
            if (trigger == holding_.Get() || trigger->HeroInVolume()) return;
            trigger->FindTargets();
            trigger->EnterLevel(true);
            return;
        }
}

void LevelTrigger::EnterLevel(bool greet) {
    entered_ = true;
    holding_ = this;
    if (GameManager::Instance) GameManager::Instance->Level = Level;
    const engine::Vector3 position = transform().Position();
    if (mapCamera) mapCamera->transform().SetPosition({position.x, kMapCameraHeight, position.z});
    const std::string& title = gameObject().Name();
    if (greet && HeroText::Instance) HeroText::Instance->hero(title, kMessageFade);
    levelEntered.Emit(title);
    if (AudioManager::Instance) AudioManager::Instance->PlayAmbient(AmbientLoopName(), 0);
    if (engine::RenderSettings* settings = engine::RenderSettings::Find(world())) {
        settings->fog = fog;
        settings->fogColor = fogColor;
        settings->fogStart = fogStart;
        settings->fogEnd = fogEnd;
        // A light switch keeps its own state (dimmed or not) and takes the level's light as its
        // bright one; without a switch the level's light is set as it is. Every switch of the
        // Dungeon (the gallery's, level 8's) answers the same keys, so each must know the light.
        const std::vector<AmbientLight*> switches = world().FindObjectsOfType<AmbientLight>();
        for (AmbientLight* ambient : switches)
            ambient->SetBright(ambientColor);
        if (switches.empty()) settings->ambientColor = ambientColor;
    }
    if (engine::Camera* camera = engine::Camera::Main(world())) {
        camera->farClip = fog ? fogEnd : kClearFarClip;
        camera->clearColor = skyColor;
    }
    if (lt) lt->SetEnabled(heroLight);
}

} // namespace game
