#pragma once
// The hurt routines' common steps: what a trap does to the hero and to an enemy in its volume.
// An enemy that shares the trap's element is healed by 3 instead of hurt.

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"

#include <string_view>

namespace game {

class EnemyAI;

inline constexpr int kElementHealing = 3;

void HurtHero(float damage);
// The enemy behind a collider that still exists, or null.
EnemyAI* EnemyBehind(const engine::Ref<engine::Collider>& collider);
// Heals by 3 when the enemy shares the element, else takes the damage truncated to an integer.
void HurtEnemy(EnemyAI& enemy, float damage, bool sharesElement);
void PlayTrapSound(std::string_view sound);
// Plays a trap's own clip on its source. The sound device does not fade a sound with distance,
// so a trap farther than hearing from the main camera stays silent rather than sounding at full
// volume from the far side of the dungeon.
void PlayTrapClip(const engine::Component& trap, engine::AudioSource* source,
                  const engine::AudioClipRef& clip);

} // namespace game
