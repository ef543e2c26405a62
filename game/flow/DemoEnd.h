#pragma once
// The end of the demo: a trigger volume that, when the hero walks in, fades the screen to black
// and goes to the outro.

#include "game/triggers/CollidableHero.h"

namespace game {

// Fades the screen to black over DemoEnd::kFadeSeconds, waits as long and goes to the outro: the end of
// the demo and of the story.
engine::Sequence FadeToOutro(engine::World& world);

class DemoEnd : public CollidableHero {
public:
    static constexpr float kFadeSeconds = 2;

    void TriggerEnter(engine::Collider&) override { StartSequence(FadeToOutro(world())); }
};

} // namespace game
