/*
 * Integer division sets the spread: 57 gives 52 to 61.
 */
#include "game/combat/DamageSpread.h"

#include "engine/core/Random.h"

namespace game {

int SpreadDamage(engine::Random& random, int damage) {
    const int spread = damage / 10;
    return random.Range(damage - spread, damage + spread);
}

} // namespace game
