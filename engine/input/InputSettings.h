#pragma once
// Scene data for input: the mouse-axis sensitivity and the swipe detector's thresholds, applied
// to the Input system when the object wakes.

#include "engine/data/FieldTable.h"
#include "engine/input/Input.h"

namespace engine {

class InputSettings final : public Component {
public:
    float mouseSensitivity = Input::kDefaultMouseSensitivity;
    SwipeThresholds swipe;

    static void DeclareFields(FieldTable<InputSettings>& table) {
        table.Field("mouseSensitivity", &InputSettings::mouseSensitivity)
            .Field("swipe", &InputSettings::swipe);
    }

    void Awake() override;
};

} // namespace engine
