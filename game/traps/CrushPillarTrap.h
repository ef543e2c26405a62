#pragma once
// A crushing pillar: after a random start delay it drops onto its cell, lands with dust and a
// crash and arms its hurt volume, rests, disarms and rises, rests at the top, and drops again,
// for as long as `activated` stays set. Whoever is in the cell when it lands, or steps in while
// it rests, is hit once.

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/FieldTable.h"
#include "engine/physics/Collider.h"
#include "game/traps/StrikingTrap.h"

namespace game {

class CrushPillarTrap : public StrikingTrap {
public:
    engine::Ref<engine::GameObject> pillarTransform;
    engine::Ref<engine::Collider> CrushCollider;
    engine::Ref<engine::Animator> DustAnimator;
    engine::AudioClipRef CrushClip;
    float delayBeforeTrigger = 1;
    float distanceToMove = 4.7f;
    float timeDuringGoDown = 0.5f;
    float timeDuringGoUp = 0.3f;
    float delayBeforeGoUp = 3;
    bool activated = true;

    engine::Ref<engine::AudioSource> CrushAudio;
    engine::Vector3 upPosition{0, 0, 0};
    engine::Vector3 downPosition{0, 0, 0};
    bool pillarDownComplete = false;
    bool pillarUpComplete = true;

    static void DeclareFields(engine::FieldTable<CrushPillarTrap>& table);

    void Start() override;
    void OnDisable() override;
    TrapState CurrentTrapState() const override;

    engine::Sequence TriggerTrap();
    engine::Sequence ResetTrap();

private:
    engine::Sequence MovePillar(engine::Vector3 from, engine::Vector3 to, float duration);
    void InvertCrushCollider();
    bool cycleRunning_ = false;
};

} // namespace game
