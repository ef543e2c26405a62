#pragma once
// Pictures that face the way the main camera looks, set after every other update of the frame:
// Billboard turns fully, BillboardHorizontal stays upright (no tilt about its x axis). Only those
// within kTurnsWithin of the camera turn: the dungeon camera sees 18 units far, and a world of
// many levels holds hundreds of pictures nobody sees.

#include "engine/core/Component.h"

namespace game {

class Billboard : public engine::Component {
public:
    engine::Ref<engine::GameObject> cam;
    static constexpr float kTurnsWithin = 32;

    void Start() override;
    void LateUpdate() override;
};

class BillboardHorizontal : public Billboard {
public:
    void LateUpdate() override;
};

} // namespace game
