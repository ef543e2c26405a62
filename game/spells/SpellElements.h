#pragma once
// The element rule of every spell that hurts enemies: an enemy sharing one of the spell's
// elements (fire, poison, air, tested in that order) is healed by 3 instead of hurt.

#include "game/enemies/EnemyAI.h"

namespace game {

struct SpellElements {
    bool fire = false, poison = false, air = false;
};

inline constexpr int kSharedElementHeal = 3;

inline void HurtOrHeal(EnemyAI& enemy, const SpellElements& spell, int damage) {
    if ((spell.fire && enemy.fire) || (spell.poison && enemy.poison) || (spell.air && enemy.air))
        enemy.HealEnemy(kSharedElementHeal);
    else
        enemy.TakeDamage(damage);
}

} // namespace game
