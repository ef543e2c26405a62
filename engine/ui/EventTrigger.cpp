/*
 * Binds six lists of calls to data fields and checks them once at Awake; later the pointer and
 * cancel handlers invoke the same lists.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

void EventTrigger::DeclareFields(FieldTable<EventTrigger>& table) {
    table.Field("pointerEnter", &EventTrigger::pointerEnter)
        .Field("pointerExit", &EventTrigger::pointerExit)
        .Field("pointerDown", &EventTrigger::pointerDown)
        .Field("pointerUp", &EventTrigger::pointerUp)
        .Field("pointerClick", &EventTrigger::pointerClick)
        .Field("cancel", &EventTrigger::cancel);
}

// Every list is checked against UiArgumentKind::None because the handlers invoke it with empty
// arguments; the name passed with it matches its field name.
void EventTrigger::Awake() {
    CheckUiCalls(pointerEnter, UiArgumentKind::None, *this, "pointerEnter");
    CheckUiCalls(pointerExit, UiArgumentKind::None, *this, "pointerExit");
    CheckUiCalls(pointerDown, UiArgumentKind::None, *this, "pointerDown");
    CheckUiCalls(pointerUp, UiArgumentKind::None, *this, "pointerUp");
    CheckUiCalls(pointerClick, UiArgumentKind::None, *this, "pointerClick");
    CheckUiCalls(cancel, UiArgumentKind::None, *this, "cancel");
}

} // namespace engine
