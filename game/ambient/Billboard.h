#pragma once
// Pictures that face the way the main camera looks, set after every other update of the frame:
// Billboard turns fully, BillboardHorizontal stays upright (no tilt about its x axis).

#include "engine/core/Component.h"

namespace game {

class Billboard : public engine::Component {
public:
    engine::Ref<engine::GameObject> cam;

    void Start() override;
    void LateUpdate() override;
};

class BillboardHorizontal : public Billboard {
public:
    void LateUpdate() override;
};

} // namespace game
