#pragma once
// A spinner on the grid: the hero who steps in stands at once on its centre facing the other way.

#include "engine/core/Component.h"
#include "game/triggers/CollidableHero.h"

namespace game {

class Spinner : public CollidableHero {
public:
    engine::Ref<engine::GameObject> Hero;

    void Start() override;
    void TriggerEnter(engine::Collider& other) override;
    engine::Sequence Spin();
};

} // namespace game
