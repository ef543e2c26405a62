#pragma once
// Shakes its object (usually the camera) for heavy events: every frame of a shake the object
// stands at a random point within `amount` of its rest position, and at the end back at rest.
// A new shake replaces one still running.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"

namespace game {

class Shaker : public engine::Component {
public:
    static inline engine::Ref<Shaker> Instance;

    float Duration = 0.5f;
    float Amount = 0.03f;

    static void DeclareFields(engine::FieldTable<Shaker>& table) {
        table.Field("Duration", &Shaker::Duration).Field("Amount", &Shaker::Amount);
    }

    void Shake(float duration, float amount);
    bool IsShaking() const { return shake_.IsRunning(); }
    const engine::Vector3& RestPosition() const { return restPosition_; }

    void Awake() override;

private:
    engine::Sequence Shaking(float duration, float amount);
    engine::SequenceHandle shake_;
    engine::Vector3 restPosition_{0, 0, 0};
};

} // namespace game
