#pragma once
// A control that runs its calls when clicked (pressed and released on it, with no drag) or
// submitted from the keyboard while selected: first the calls bound in data ("onClick":
// [{"target": ..., "method": ...}], see UiActions.h), then the listeners code added to onClick. Nothing runs
// while it is not interactable.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiActions.h"
#include "engine/ui/UiEvent.h"

#include <vector>

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UiEvent<> onClick;
    std::vector<UiCall> onClickCalls;

    static void DeclareFields(FieldTable<Button>& table);

    // What a click does, also for code and bots that press the button without a pointer.
    void Press();

    void Awake() override;
    void OnPointerClick(PointerEventData& event) override;
    void OnSubmit() override { Press(); }
};

} // namespace engine
