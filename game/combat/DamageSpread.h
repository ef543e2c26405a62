#pragma once
// How the hero's weapons and shots vary their damage: a whole number drawn uniformly from
// [damage - damage/10, damage + damage/10), by integer division, so damage below 10 never varies.

namespace engine {
class Random;
}

namespace game {

int SpreadDamage(engine::Random& random, int damage);

} // namespace game
