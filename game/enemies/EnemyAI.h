#pragma once
// A dungeon enemy: wakes when the hero comes near, follows him over the grid one cell at a time,
// strikes or shoots, takes the hero's weapons, spells and traps, dies with experience and loot.
//
// Weapons, spells, traps and doors reach an enemy only through what is public here: the damage
// and healing entry points, the element flags, IQ and Freeze. The spell book answers
// heroInvisible (its folder includes this one, not the other way round).

#include "engine/core/Component.h"
#include "engine/core/Provider.h"
#include "engine/data/FieldTable.h"

namespace game {

class EnemyAI : public engine::Component {
public:
    // While the hero is invisible no enemy starts a chase.
    static inline engine::Provider<bool> heroInvisible;

    bool fire = false, poison = false, air = false;
    bool IQ = false;
    bool Freeze = false;
    int maxHealth = 100;
    int currentHealth = 0;
    bool enemyDead = false;

    static void DeclareFields(engine::FieldTable<EnemyAI>& table) {
        table.Field("fire", &EnemyAI::fire)
            .Field("poison", &EnemyAI::poison)
            .Field("air", &EnemyAI::air)
            .Field("IQ", &EnemyAI::IQ)
            .Field("Freeze", &EnemyAI::Freeze)
            .Field("maxHealth", &EnemyAI::maxHealth)
            .Field("currentHealth", &EnemyAI::currentHealth)
            .Field("enemyDead", &EnemyAI::enemyDead);
    }

    void Awake() override;

    // The one way anything hurts an enemy.
    void TakeDamage(int damage);
    // Used with 3 when a spell or trap shares one of the enemy's elements.
    void HealEnemy(int health);
};

} // namespace game
