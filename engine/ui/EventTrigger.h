#pragma once
// Calls bound in data to an object's pointer events, for controls that must act on the press
// itself rather than on a click (an attack control that checks the button is still held):
// "pointerDown": [{"target": ..., "method": "Attack"}], and for a panel that closes on the back key
// (Escape with a control of it selected), "cancel". The object then takes these six events itself;
// they do not reach objects above it.

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiActions.h"

#include <vector>

namespace engine {

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public ICancelHandler {
public:
    std::vector<UiCall> pointerEnter;
    std::vector<UiCall> pointerExit;
    std::vector<UiCall> pointerDown;
    std::vector<UiCall> pointerUp;
    std::vector<UiCall> pointerClick;
    std::vector<UiCall> cancel;

    static void DeclareFields(FieldTable<EventTrigger>& table);

    void Awake() override;
    void OnPointerEnter(PointerEventData&) override {
        InvokeUiCalls(pointerEnter, {}, *this, "pointerEnter");
    }
    void OnPointerExit(PointerEventData&) override { InvokeUiCalls(pointerExit, {}, *this, "pointerExit"); }
    void OnPointerDown(PointerEventData&) override { InvokeUiCalls(pointerDown, {}, *this, "pointerDown"); }
    void OnPointerUp(PointerEventData&) override { InvokeUiCalls(pointerUp, {}, *this, "pointerUp"); }
    void OnPointerClick(PointerEventData&) override {
        InvokeUiCalls(pointerClick, {}, *this, "pointerClick");
    }
    void OnCancel() override { InvokeUiCalls(cancel, {}, *this, "cancel"); }
};

} // namespace engine
