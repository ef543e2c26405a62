/*
 * Hands each valid layer pair to the Physics system when the object wakes. Pairs are checked one
 * at a time, so a bad entry is logged with its index while the rest still apply; later edits to
 * the list do nothing here.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

void PhysicsSettings::Awake() {
    Physics& physics = world().System<Physics>();
    for (std::size_t i = 0; i < ignoredLayerPairs.size(); ++i) {
        const LayerPair& pair = ignoredLayerPairs[i];
        const bool valid =
            pair.layerA >= 0 && pair.layerA < kLayerCount && pair.layerB >= 0 && pair.layerB < kLayerCount;
        if (!valid) {
            Log::Errorf("\"{}\" PhysicsSettings.ignoredLayerPairs[{}]: layers must be 0 to {}, got {} and {}",
                        gameObject().Path(), i, kLayerCount - 1, pair.layerA, pair.layerB);
            continue;
        }
        physics.IgnoreLayerCollision(pair.layerA, pair.layerB, true);
    }
}

} // namespace engine
