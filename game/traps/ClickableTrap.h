#pragma once
// A lever that switches a trap object on and off with a click within reach. Whether the trap is
// on is saved, and a load switches it to the saved state.

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "game/save/ISaveable.h"
#include "game/world/Clickable.h"

namespace game {

class ClickableTrap : public Clickable, public ISaveable {
public:
    struct ClickTrapData {
        bool trapActive = false;
    };

    engine::Ref<engine::GameObject> Trap;
    engine::Ref<engine::Collider> clickableCollider;
    engine::Ref<engine::Animator> animator;
    float DistanceToButton = 4;
    bool trapActive = true;

    static void DeclareFields(engine::FieldTable<ClickableTrap>& table) {
        table.Field("Trap", &ClickableTrap::Trap)
            .Field("clickableCollider", &ClickableTrap::clickableCollider)
            .Field("animator", &ClickableTrap::animator)
            .Field("DistanceToButton", &ClickableTrap::DistanceToButton);
    }
    static void BindSaveFields(SaveBinding<ClickableTrap, ClickTrapData>& bind);

    void Start() override;
    void OnClick() override;
    void ActivateTrap(bool activate);
};

} // namespace game
