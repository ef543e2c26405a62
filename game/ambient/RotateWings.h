#pragma once
// Wings (or sails) that keep turning about their own y axis.

#include "engine/core/Component.h"

namespace game {

class RotateWings : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 45;

    void Update() override;
};

} // namespace game
