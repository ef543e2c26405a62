#include "game/traps/ClickableTrap.h"

#include "game/save/SaveBinding.h"
#include "game/traps/TrapHurt.h"

namespace game {

void ClickableTrap::Start() {
    Clickable::Start();
    // The lever's own collider and reach, through the one click test of things within reach.
    if (clickableCollider) TriggerCollider = clickableCollider;
    DistanceToObject = DistanceToButton;
}

void ClickableTrap::OnClick() {
    if (animator) animator->Play("Lever");
    PlayTrapSound("Lever");
    ActivateTrap(!trapActive);
}

void ClickableTrap::ActivateTrap(bool activate) {
    if (Trap) Trap->SetActive(activate);
    trapActive = activate;
}

void ClickableTrap::BindSaveFields(SaveBinding<ClickableTrap, ClickTrapData>& bind) {
    bind.Field("trapActive", &ClickTrapData::trapActive, &ClickableTrap::trapActive)
        .AfterLoad([](ClickableTrap& lever) { lever.ActivateTrap(lever.trapActive); });
}

} // namespace game
