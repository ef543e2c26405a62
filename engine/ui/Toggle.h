#pragma once
// An on/off control. Setting it, from a click, from the keyboard's submit or from code, runs its
// change handlers (the calls bound in data, then the listeners of onValueChanged) when the value
// changes, after the value is stored: a handler that sets another toggle, whose handler sets this one back,
// settles. Handlers that keep flipping each other are stopped after kMaxNesting levels, with an error. In a
// group, turning one on turns the others off, and the last one on cannot be turned off unless the group
// allows it.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiActions.h"
#include "engine/ui/UiEvent.h"

#include <vector>

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    static constexpr int kMaxNesting = 32;

    Ref<ToggleGroup> group;
    // Shown while on (the check mark).
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;
    std::vector<UiCall> onValueChangedCalls;

    static void DeclareFields(FieldTable<Toggle>& table);

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& event) override;
    void OnSubmit() override;

private:
    void Set(bool on, bool notify);
    void Notify();
    void ShowGraphic();

    bool isOn_ = true;
};

} // namespace engine
