#pragma once
// The look of a periodic trap's strike (flames, spikes, a blade): `look` shows while the hurt
// volume `volume` is armed and hides while it rests, so what the player sees is what hurts.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "engine/physics/Collider.h"

namespace game {

class ArmedLook : public engine::Component {
public:
    engine::Ref<engine::Collider> volume;
    engine::Ref<engine::GameObject> look;

    static void DeclareFields(engine::FieldTable<ArmedLook>& table) {
        table.Field("volume", &ArmedLook::volume).Field("look", &ArmedLook::look);
    }

    void LateUpdate() override {
        const bool armed = volume && volume->IsActiveAndEnabled();
        if (look && look->ActiveSelf() != armed) look->SetActive(armed);
    }
};

} // namespace game
