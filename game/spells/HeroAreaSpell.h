#pragma once
// An area spell: stays where it was cast for its lifetime and, while anyone stands in its volume,
// hurts the hero or the enemies inside at a fixed interval; a slow spell freezes the enemy that
// walks in instead, until its time is up. It needs free space in front of the hero, and takes
// its mana when it starts. One Active flag serves the whole spell: any exit stops every tick loop.
// The spell's own sound (its object's audio source) starts with the spell, so a spell refused
// for want of space is never heard.

#include "engine/animation/Animator.h"
#include "engine/data/FieldTable.h"
#include "game/triggers/CollidableHero.h"

#include <string>

namespace game {

class EnemyAI;

class HeroAreaSpell : public CollidableHeroAndEnemy {
public:
    engine::Ref<engine::Animator> spellAnimator;
    float TimeToLive = 5;
    float spawnTime = 0;
    int areaSpellDamage = 2;
    float manaCost = 20;
    float Interval = 0.5f;
    float Delay = 0.6f;
    std::string endSpellSound;
    bool Active = false;
    bool SlowSpell = false;
    engine::Ref<EnemyAI> x; // the enemy last frozen
    bool fire = false, poison = false, air = false;
    float castDistance = 4;
    engine::Ref<engine::GameObject> hero;

    static void DeclareFields(engine::FieldTable<HeroAreaSpell>& table);

    // Whether nothing tagged as a wall or an obstacle lies within castDistance of the hero along
    // the spell's forward direction (true without a hero).
    bool HasRoom() const;

    void Start() override;
    void Update() override;
    void TriggerEnter(engine::Collider& other) override;
    void TriggerExit(engine::Collider& other) override;
    void TriggerEnemyEnter(engine::Collider& other) override;
    void TriggerEnemyExit(engine::Collider& other) override;

    engine::Sequence SpellSequence();
    engine::Sequence HeroTicks(int damage);
    engine::Sequence EnemyTicks(engine::Ref<EnemyAI> enemy);

private:
    bool started_ = false;
    bool ending_ = false;
};

} // namespace game
