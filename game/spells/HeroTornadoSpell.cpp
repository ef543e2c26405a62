#include "game/spells/HeroTornadoSpell.h"

#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace game {

// nextActionTime only grows by the period, so a tornado cast late in play looks around on every
// frame until it has caught up with the clock; each look that sees an enemy starts another hop.
void HeroTornadoSpell::Update() {
    if (Time().Now() <= nextActionTime) return;
    nextActionTime += period;
    LookAround();
}

void HeroTornadoSpell::LookAround() {
    const engine::Vector3 position = transform().Position();
    const engine::Vector3 directions[] = {transform().Forward(), -transform().Right(), transform().Right(),
                                          -transform().Forward()};
    engine::Physics& physics = world().System<engine::Physics>();
    for (const engine::Vector3& direction : directions) {
        engine::RaycastHit hit;
        if (physics.Raycast(position, direction, castDistance, hit, engine::kDefaultRaycastLayers) &&
            hit.Tag() == "Enemy") {
            StartSequence(Hop(position + direction * static_cast<float>(moveStep)));
            return;
        }
    }
}

engine::Sequence HeroTornadoSpell::Hop(engine::Vector3 target) {
    const engine::Vector3 from = transform().Position();
    co_await engine::Tween(
        moveDuration, [&](float fraction) { transform().SetPosition(from + (target - from) * fraction); });
}

} // namespace game
