#pragma once
// The hurt routines' common steps: what a trap does to the hero and to an enemy in its volume.

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"

#include <string_view>

namespace game {

class EnemyAI;

void HurtHero(float damage);
// The enemy behind a collider that still exists, or null.
EnemyAI* EnemyBehind(const engine::Ref<engine::Collider>& collider);
// A fire or air trap heals an enemy of its element by 3; any other hit takes the damage truncated
// to an integer.
void HurtEnemy(EnemyAI& enemy, float damage, bool fireHit, bool airHit = false);
void PlayTrapSound(std::string_view sound);
// Plays a trap's own clip on its source. The sound device does not fade a sound with distance,
// so a trap farther than hearing from the main camera stays silent rather than sounding at full
// volume from the far side of the dungeon.
void PlayTrapClip(const engine::Component& trap, engine::AudioSource* source,
                  const engine::AudioClipRef& clip);

} // namespace game
