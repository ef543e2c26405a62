/*
 * Keeps an on/off state, its mark and its group in step. Clicks, submits and code all end in Set,
 * which stores the state, lets the group correct it or turn others off, and only then shows and
 * reports a real change. Enabling and disabling the toggle joins and leaves the group.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Log.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

namespace {
int notifyDepth = 0; // change handlers running inside one another, over all toggles
} // namespace

void Toggle::DeclareFields(FieldTable<Toggle>& table) {
    DeclareSelectableFields(table);
    table.Field("isOn", &Toggle::isOn_)
        .Field("group", &Toggle::group)
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChangedCalls);
}

void Toggle::Awake() {
    Selectable::Awake();
    CheckUiCalls(onValueChangedCalls, UiArgumentKind::Bool, *this, "onValueChanged");
    ShowGraphic();
}

void Toggle::OnEnable() {
    if (ToggleGroup* joined = group.Get()) joined->Add(*this);
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* joined = group.Get()) joined->Remove(*this);
}

void Toggle::OnPointerClick(PointerEventData&) {
    OnSubmit();
}

void Toggle::OnSubmit() {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
    const bool was = isOn_;
    // Stored before the group is asked, so a toggle being turned off no longer counts itself in
    // AnyTogglesOn().
    isOn_ = on;
    ToggleGroup* joined = group.Get();
    if (joined && joined->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // The last toggle on in a group without switch-off stays on.
        if (isOn_ || (!joined->AnyTogglesOn() && !joined->allowSwitchOff)) {
            // For a refused switch-off this restores the old state, so the comparison below finds
            // no change and no handler of this toggle runs.
            isOn_ = true;
            joined->NotifyToggleOn(*this, notify);
        }
    }
    if (isOn_ == was) return;
    ShowGraphic();
    if (notify) Notify();
}

void Toggle::Notify() {
    // At the limit only the handlers are skipped; the new state and its graphic stay.
    if (notifyDepth >= kMaxNesting) {
        Log::Errorf(
            "Toggle \"{}\": change handlers set toggles inside each other more than {} deep; stopped here "
            "(do two handlers keep flipping each other?)",
            gameObject().Path(), kMaxNesting);
        return;
    }
    ++notifyDepth;
    // Copied so that the data calls and the listeners get the same value even if one of them flips
    // the toggle.
    const bool value = isOn_;
    InvokeUiCalls(onValueChangedCalls, value, *this, "onValueChanged");
    onValueChanged.Invoke(value);
    --notifyDepth;
}

void Toggle::ShowGraphic() {
    if (Graphic* mark = graphic.Get()) mark->SetEnabled(isOn_);
}

} // namespace engine
