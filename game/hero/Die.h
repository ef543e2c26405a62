#pragma once
// The hero's death fall: the camera tips 30 degrees up or down and rolls 45 degrees left or
// right, each side drawn at random at every fall, over a short time, and the view then shakes.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"

namespace game {

class Die : public engine::Component {
public:
    static constexpr float kFallDuration = 0.4f;
    static constexpr float kPitch = 30;
    static constexpr float kRoll = 45;

    static inline engine::Ref<Die> Instance;

    engine::Ref<engine::GameObject> Camera; // the object tagged "MainCamera" unless set
    float RotateX = -kPitch;
    float RotateY = -kRoll;
    float x = 0.5f;  // duration of the closing shake, seconds
    float y = 0.03f; // amount of the closing shake

    static void DeclareFields(engine::FieldTable<Die>& table);

    void dieAnim();
    engine::Sequence DieAnim(float duration);

    void Awake() override { Instance = this; }
    void Start() override;
};

} // namespace game
