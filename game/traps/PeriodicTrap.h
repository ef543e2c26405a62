#pragma once
// The periodic traps: wall fire, floor fire, floor spikes and saws. Each arms its hurt volume for
// `triggerDelay` with its strike sound and animation, rests `delayBetweenTrigger`, and strikes
// again while `activated` stays set; whoever is in the volume when it arms, or steps in while it
// is armed, is hit once. The fires heal fire creatures instead. A wall fire starts a fresh cycle
// each time it is switched on; the others start theirs once, at start-up.

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/FieldTable.h"
#include "engine/physics/Collider.h"
#include "game/traps/StrikingTrap.h"

namespace game {

class PeriodicTrap : public StrikingTrap {
public:
    float delayBeforeTrigger = 0;
    float delayBetweenTrigger = 1;
    float triggerDelay = 1;
    bool activated = true;
    engine::Ref<engine::AudioSource> TrapAudio;

    void OnDisable() override;
    TrapState CurrentTrapState() const override;

    engine::Sequence TriggerTrap();

protected:
    // What one kind strikes with, and how it starts.
    struct Strike {
        engine::Collider* volume;
        engine::Animator* animator;
        const engine::AudioClipRef* clip;
        const char* animatorTrigger;
        bool randomStart;      // the start delay is drawn between 0 and delayBeforeTrigger
        bool healsFireEnemies; // fire creatures are healed, not hurt
    };
    virtual Strike Kind() const = 0;
    bool FireStrike() const override { return Kind().healsFireEnemies; }

    void FetchAudio() { TrapAudio = GetComponent<engine::AudioSource>(); }

private:
    void InvertVolume();
    bool cycleRunning_ = false;
};

class FireTrap : public PeriodicTrap {
public:
    engine::Ref<engine::Collider> TrapCollider;
    engine::Ref<engine::Animator> FireAnimator;
    engine::AudioClipRef Flames;

    FireTrap() {
        delayBeforeTrigger = 0.5f;
        delayBetweenTrigger = 3;
        triggerDelay = 0.1f;
    }
    static void DeclareFields(engine::FieldTable<FireTrap>& table);

    void Awake() override { FetchAudio(); }
    void OnEnable() override;
    void OnDisable() override;

protected:
    Strike Kind() const override {
        return {TrapCollider.Get(), FireAnimator.Get(), &Flames, "Fire", false, true};
    }
};

class FloorFireTrap : public PeriodicTrap {
public:
    engine::Ref<engine::Collider> CrushCollider;
    engine::Ref<engine::Animator> FireAnimator;
    engine::AudioClipRef Flames;

    FloorFireTrap() { delayBeforeTrigger = 1; }
    static void DeclareFields(engine::FieldTable<FloorFireTrap>& table);

    void Start() override;

protected:
    Strike Kind() const override {
        return {CrushCollider.Get(), FireAnimator.Get(), &Flames, "Fire", true, true};
    }
};

class FloorSpikesTrap : public PeriodicTrap {
public:
    engine::Ref<engine::Collider> CrushCollider;
    engine::Ref<engine::Animator> SpikesAnimator;
    engine::AudioClipRef Spikes;

    static void DeclareFields(engine::FieldTable<FloorSpikesTrap>& table);

    void Start() override;

protected:
    Strike Kind() const override {
        return {CrushCollider.Get(), SpikesAnimator.Get(), &Spikes, "Spike", true, false};
    }
};

class SawTrap : public PeriodicTrap {
public:
    engine::Ref<engine::Collider> TrapCollider;
    engine::Ref<engine::Animator> SawAnimator;
    engine::AudioClipRef Saw;

    SawTrap() { delayBeforeTrigger = 1; }
    static void DeclareFields(engine::FieldTable<SawTrap>& table);

    void Start() override;

protected:
    Strike Kind() const override {
        return {TrapCollider.Get(), SawAnimator.Get(), &Saw, "Saw", false, false};
    }
};

} // namespace game
