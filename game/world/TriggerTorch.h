#pragma once
// A wall torch the hero can light and put out with a click; whether it burns is saved, and a
// load sets it silently.

#include "engine/physics/Collider.h"
#include "game/save/ISaveable.h"
#include "game/world/Clickable.h"

namespace game {

class TriggerTorch : public Clickable, public ISaveable {
public:
    struct TorchData {
        bool torchActive = false;
    };

    engine::Ref<engine::GameObject> TorchLit;
    engine::Ref<engine::GameObject> TorchUnlit;
    engine::Ref<engine::GameObject> TorchEffects;
    engine::Ref<engine::Collider> TorchCollider; // not used
    bool torchActive = true;

    static void DeclareFields(engine::FieldTable<TriggerTorch>& table) {
        DeclareClickableFields(table);
        table.Field("TorchLit", &TriggerTorch::TorchLit)
            .Field("TorchUnlit", &TriggerTorch::TorchUnlit)
            .Field("TorchEffects", &TriggerTorch::TorchEffects)
            .Field("TorchCollider", &TriggerTorch::TorchCollider)
            .Field("torchActive", &TriggerTorch::torchActive);
    }
    static void BindSaveFields(SaveBinding<TriggerTorch, TorchData>& bind);

    void OnClick() override { ActivateTorch(!torchActive, true); }
    void ActivateTorch(bool activate, bool audio);
};

} // namespace game
