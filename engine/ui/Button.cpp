/*
 * Clicks, submits and direct calls all meet in Press, so its one test covers every route.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::DeclareFields(FieldTable<Button>& table) {
    DeclareSelectableFields(table);
    table.Field("onClick", &Button::onClickCalls);
}

void Button::Awake() {
    Selectable::Awake();
    CheckUiCalls(onClickCalls, UiArgumentKind::None, *this, "onClick");
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // A bound call that disables the button does not stop the listeners below, as the test is
    // already past.
    InvokeUiCalls(onClickCalls, std::monostate{}, *this, "onClick");
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

} // namespace engine
