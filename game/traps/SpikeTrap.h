#pragma once
// Floor spikes that strike whenever the hero or an enemy steps on them: the spikes shoot up with
// their sound, and the damage lands 0.3 s later. Every entry strikes; there is no cool-down.

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/FieldTable.h"
#include "game/traps/TrapStatus.h"
#include "game/triggers/CollidableHero.h"

namespace game {

class SpikeTrap : public CollidableHeroAndEnemy, public TrapStatus {
public:
    float TrapDamage = 10;
    engine::Ref<engine::Animator> animator;
    engine::AudioClipRef Spikes;
    engine::Ref<engine::AudioSource> SpikesAudio;

    static void DeclareFields(engine::FieldTable<SpikeTrap>& table) {
        table.Field("TrapDamage", &SpikeTrap::TrapDamage)
            .Field("animator", &SpikeTrap::animator)
            .Field("Spikes", &SpikeTrap::Spikes);
    }

    void Start() override { SpikesAudio = GetComponent<engine::AudioSource>(); }
    void TriggerEnter(engine::Collider& other) override;
    void TriggerEnemyEnter(engine::Collider& other) override;
    TrapState CurrentTrapState() const override { return TrapState::armed; }

    engine::Sequence HeroHurt(float Damage);
    engine::Sequence EnemyHurt(float Damage, engine::Ref<engine::Collider> t);

private:
    void Strike();
};

} // namespace game
