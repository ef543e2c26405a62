#pragma once
// Scene data for the world's physics: pairs of layers whose colliders never make trigger
// contacts. Applied to the Physics system when the object wakes; a pair naming a layer outside
// 0..31 is reported and skipped.

#include "engine/data/FieldTable.h"

#include <vector>

namespace engine {

struct LayerPair {
    int layerA = 0;
    int layerB = 0;
    static void DeclareFields(FieldTable<LayerPair>& table) {
        table.Field("layerA", &LayerPair::layerA).Field("layerB", &LayerPair::layerB);
    }
};

class PhysicsSettings final : public Component {
public:
    std::vector<LayerPair> ignoredLayerPairs;

    static void DeclareFields(FieldTable<PhysicsSettings>& table) {
        table.Field("ignoredLayerPairs", &PhysicsSettings::ignoredLayerPairs);
    }

    void Awake() override;
};

} // namespace engine
