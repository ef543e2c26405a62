#pragma once
// The scene's lighting and fog: an ambient colour lighting every surface, and linear fog that
// blends towards its colour from fogStart to fogEnd units from the camera. One per scene; a
// scene without one is drawn with the defaults below.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"

namespace engine {

class RenderSettings : public Component {
public:
    Color ambientColor{0.2f, 0.2f, 0.2f, 1};
    bool fog = false;
    Color fogColor{0, 0, 0, 1};
    float fogStart = 2;
    float fogEnd = 18;

    static void DeclareFields(FieldTable<RenderSettings>& table);

    // The scene's settings (the first active and enabled one), or null.
    static RenderSettings* Find(const World& world);
};

} // namespace engine
