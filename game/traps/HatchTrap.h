#pragma once
// Floor hatches. A HatchTrap swings open under the hero and closes as soon as he leaves; a
// HatchTrapPressurePlate also opens for enemies and closes as soon as one leaves, but waits 0.3 s
// after the hero leaves. Opening switches on the trap volume below (a pit or lava), closing
// switches it off. Hatches keep no count of who stands on them, and start closed.

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/FieldTable.h"
#include "engine/physics/Collider.h"
#include "game/traps/TrapStatus.h"
#include "game/triggers/CollidableHero.h"

namespace game {

// The parts every hatch opens and closes.
struct HatchParts {
    engine::Ref<engine::AudioSource> HatchAudio;
    engine::AudioClipRef HatchOpen;
    engine::AudioClipRef HatchClose;
    engine::Ref<engine::Collider> trapCollider;
    engine::Ref<engine::Animator> animator;

    template <class T> static void DeclareHatchFields(engine::FieldTable<T>& table) {
        table.Field("HatchAudio", &T::HatchAudio)
            .Field("HatchOpen", &T::HatchOpen)
            .Field("HatchClose", &T::HatchClose)
            .Field("trapCollider", &T::trapCollider)
            .Field("animator", &T::animator);
    }

    void Open();
    void Close();
    TrapState State() const { return open ? TrapState::armed : TrapState::resting; }

    bool open = false;
};

class HatchTrap : public CollidableHero, public HatchParts, public TrapStatus {
public:
    static void DeclareFields(engine::FieldTable<HatchTrap>& table) { DeclareHatchFields(table); }

    void TriggerEnter(engine::Collider&) override { Open(); }
    void TriggerExit(engine::Collider&) override { Close(); }
    TrapState CurrentTrapState() const override { return State(); }
};

class HatchTrapPressurePlate : public CollidableHeroAndEnemy, public HatchParts, public TrapStatus {
public:
    static void DeclareFields(engine::FieldTable<HatchTrapPressurePlate>& table) {
        DeclareHatchFields(table);
    }

    void TriggerEnter(engine::Collider&) override { Open(); }
    void TriggerEnemyEnter(engine::Collider&) override { Open(); }
    void TriggerExit(engine::Collider&) override { StartSequence(CloseHatch()); }
    void TriggerEnemyExit(engine::Collider&) override { Close(); }
    TrapState CurrentTrapState() const override { return State(); }

    engine::Sequence CloseHatch();
};

} // namespace game
