#pragma once
// A value between minValue and maxValue, set by code or by pressing and dragging along the
// slider from left (minimum) to right. A change runs the handlers like a toggle's (data calls,
// then listeners of onValueChanged). The fill rectangle is stretched from the left edge to the
// value and the handle is anchored at it, so the renderer needs nothing of its own.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiActions.h"
#include "engine/ui/UiEvent.h"

#include <vector>

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;
    std::vector<UiCall> onValueChangedCalls;

    static void DeclareFields(FieldTable<Slider>& table);

    // Within the range (whichever of min and max is lower bounds it below), rounded for whole numbers.
    float Value() const { return Limit(value_); }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // Where the value lies between min and max, 0 to 1 (0 when they are equal).
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);

    void Awake() override;
    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;

private:
    float Limit(float value) const;
    void Set(float value, bool notify);
    void SetFromPointer(const Vector2& screenPoint);
    void PlaceVisuals();

    float value_ = 0;
};

} // namespace engine
