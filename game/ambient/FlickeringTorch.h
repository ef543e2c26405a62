#pragma once
// A torch whose light flickers smoothly on its own noise row and goes out while the main camera
// is more than 20 units away.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "engine/render/Light.h"

namespace game {

class FlickeringTorch : public engine::Component {
public:
    float rate = 3;
    float minIntensity = 2;
    float maxIntensity = 4;
    float random = 0; // the torch's noise row, drawn at start-up
    engine::Ref<engine::Light> lt;
    engine::Ref<engine::GameObject> cam;

    static void DeclareFields(engine::FieldTable<FlickeringTorch>& table) {
        table.Field("rate", &FlickeringTorch::rate)
            .Field("minIntensity", &FlickeringTorch::minIntensity)
            .Field("maxIntensity", &FlickeringTorch::maxIntensity)
            .Field("lt", &FlickeringTorch::lt);
    }

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
};

} // namespace game
