/*
 * Turns presses, drags and assignments from code into a limited number and moves the fill and
 * handle to match. Pointer input becomes a fraction of the track's width, then a value, and from
 * there follows the same path as a value set by code: limit, store, place the visuals, notify. The
 * stored value is limited again on reading, so a range edited later still applies.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::DeclareFields(FieldTable<Slider>& table) {
    DeclareSelectableFields(table);
    table.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value_)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChangedCalls);
}

float Slider::Limit(float value) const {
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    // std::clamp would let a NaN through, so it becomes the lower bound first.
    if (std::isnan(value)) value = low;
    value = std::clamp(value, low, high);
    return wholeNumbers ? std::round(value) : value;
}

float Slider::NormalizedValue() const {
    if (minValue == maxValue) return 0;
    // A reversed range works too: min 10, max 0 and value 7.5 give -2.5 / -10 = 0.25.
    return Clamp01((Value() - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(minValue + (maxValue - minValue) * (std::isnan(fraction) ? 0 : Clamp01(fraction)));
}

void Slider::Set(float value, bool notify) {
    const float was = Value();
    // Stored before the handlers run, so a handler that sets the same value again finds no change
    // and the recursion ends.
    value_ = Limit(value);
    PlaceVisuals();
    if (value_ == was || !notify) return;
    InvokeUiCalls(onValueChangedCalls, value_, *this, "onValueChanged");
    onValueChanged.Invoke(value_);
}

void Slider::Awake() {
    Selectable::Awake();
    // Data may hold a value outside the range; limiting it here runs no handlers.
    value_ = Limit(value_);
    CheckUiCalls(onValueChangedCalls, UiArgumentKind::Float, *this, "onValueChanged");
    PlaceVisuals();
}

void Slider::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnDrag(PointerEventData& event) {
    if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::SetFromPointer(const Vector2& screenPoint) {
    // Along the fill's area when there is one (the fill is laid out inside it), else the slider's own.
    const RectTransform* fill = fillRect.Get();
    // The fill's own rectangle cannot serve as the track, because its width changes with the
    // value.
    const GameObject* area =
        fill && fill->gameObject().Parent() ? fill->gameObject().Parent() : &gameObject();
    const std::optional<UiLayout> layout = RectTransform::LayoutOf(*area);
    if (!layout) return;
    const UiRect rect = layout->ScreenRect();
    if (rect.Width() <= 0) return;
    // With a track starting at x 100 and 200 wide, a press at 150 gives 0.25.
    SetNormalizedValue((screenPoint.x - rect.min.x) / rect.Width());
}

void Slider::PlaceVisuals() {
    const float fraction = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin = {0, 0};
        fill->anchorMax = {fraction, 1};
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin = {fraction, 0};
        handle->anchorMax = {fraction, 1};
    }
}

} // namespace engine
