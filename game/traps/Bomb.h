#pragma once
// A bomb on the floor: the hero's touch lights its fuse (enemies do not), it ticks for 2.3 s,
// explodes, and a second later hurts the hero if he is still in its volume; then it is gone.
// A save keeps whether the fuse was lit, and a bomb lit before the save is gone after the load.

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/FieldTable.h"
#include "game/save/ISaveable.h"
#include "game/traps/TrapStatus.h"
#include "game/triggers/CollidableHero.h"

namespace game {

class Bomb : public CollidableHero, public ISaveable, public TrapStatus {
public:
    struct BombData {
        bool bombActived = false;
    };

    float TrapDamage = 30;
    engine::Ref<engine::AudioSource> BombAudio;
    engine::AudioClipRef TickTock;
    engine::Ref<engine::Animator> animator;
    bool HeroNearBomb = false;
    bool bombActived = false;

    static void DeclareFields(engine::FieldTable<Bomb>& table) {
        table.Field("TrapDamage", &Bomb::TrapDamage)
            .Field("BombAudio", &Bomb::BombAudio)
            .Field("TickTock", &Bomb::TickTock)
            .Field("animator", &Bomb::animator);
    }
    static void BindSaveFields(SaveBinding<Bomb, BombData>& bind);

    void TriggerEnter(engine::Collider& other) override;
    void TriggerStay(engine::Collider&) override { HeroNearBomb = true; }
    void TriggerExit(engine::Collider&) override { HeroNearBomb = false; }
    TrapState CurrentTrapState() const override;

    engine::Sequence BombExplode();
    engine::Sequence HeroHurt(float Damage);

private:
    void HideBomb();
    bool gone_ = false;
};

} // namespace game
