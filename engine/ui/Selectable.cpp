/*
 * Derives a control's state from its interactable flag, the canvas groups, the event system's
 * selection and two pointer flags, and tints the target graphic to match. Pointer handlers update
 * the flags and refresh at once. The refresh in LateUpdate picks up changes that come without a
 * pointer event, such as a new selection.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::EffectOn(gameObject()).interactable;
}

bool Selectable::IsSelected() const {
    const EventSystem* events = world().FindSystem<EventSystem>();
    return events && events->SelectedObject() == &gameObject();
}

void Selectable::Select() {
    world().System<EventSystem>().SetSelectedObject(&gameObject());
}

// The order of the tests is the priority: a disabled control never looks pressed, and a selected
// one under the pointer shows Selected rather than Highlighted.
SelectionState Selectable::CurrentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (IsSelected()) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Awake() {
    // A graphic already assigned is kept.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    RefreshTint();
}

void Selectable::OnDisable() {
    pointerInside_ = false;
    pointerDown_ = false;
    // White leaves the graphic's own colour unchanged, since the tint is a multiplier.
    if (Graphic* graphic = targetGraphic.Get()) graphic->SetTint({1, 1, 1, 1});
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    RefreshTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    RefreshTint();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) Select();
    // Recorded even when the control is not interactable; CurrentState tests for Disabled first.
    pointerDown_ = true;
    RefreshTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    RefreshTint();
}

void Selectable::RefreshTint() {
    Graphic* graphic = targetGraphic.Get();
    if (!graphic) return;
    switch (CurrentState()) {
    case SelectionState::Normal:
        graphic->SetTint(normalColor);
        break;
    case SelectionState::Highlighted:
        graphic->SetTint(highlightedColor);
        break;
    case SelectionState::Pressed:
        graphic->SetTint(pressedColor);
        break;
    case SelectionState::Selected:
        graphic->SetTint(selectedColor);
        break;
    case SelectionState::Disabled:
        graphic->SetTint(disabledColor);
        break;
    }
}

} // namespace engine
