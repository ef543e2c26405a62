/*
 * Holds the hit and sound steps that the traps share; the hero's health and the sound manager are
 * reached through global instances, and without them the calls do nothing.
 */
#include "game/traps/TrapHurt.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/audio/AudioManager.h"
#include "game/condition/HealthSystem.h"
#include "game/enemies/EnemyAI.h"

namespace game {

void HurtHero(float damage) {
    if (HealthSystem::Instance) HealthSystem::Instance->TakeDamage(damage);
}

EnemyAI* EnemyBehind(const engine::Ref<engine::Collider>& collider) {
    return collider ? collider->gameObject().GetComponent<EnemyAI>() : nullptr;
}

void HurtEnemy(EnemyAI& enemy, float damage, bool fireHit, bool airHit) {
    // The cast drops the fraction: 10.9 is passed on as 10, and 0.9 as 0.
    enemy.TakeElementalHit(static_cast<int>(damage), fireHit, false, airHit);
}

void PlayTrapSound(std::string_view sound) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D(sound);
}

void PlayTrapClip(const engine::Component& trap, engine::AudioSource* source,
                  const engine::AudioClipRef& clip) {
    constexpr float kHearing = 24; // six cells, past where the fog hides everything
    if (!source || clip.Empty()) return;
    // Only a camera that is found and stands beyond 24 units silences the clip; at exactly 24, or
    // with no main camera, it plays.
    if (const engine::Camera* camera = engine::Camera::Main(trap.world());
        camera && glm::distance(camera->transform().Position(), trap.transform().Position()) > kHearing)
        return;
    source->PlayOneShot(clip);
}

} // namespace game
