#pragma once
// The end of the demo: a trigger volume that, when the hero walks in, fades the screen to black
// and goes to the outro.

#include "game/triggers/CollidableHero.h"

namespace game {

class DemoEnd : public CollidableHero {
public:
    static constexpr float kFadeSeconds = 2;

    void TriggerEnter(engine::Collider&) override { StartSequence(EndDemo()); }

private:
    engine::Sequence EndDemo();
};

} // namespace game
