#pragma once
// A point light at its object's position: colour times intensity, fading to nothing at range.
// Switched on and off with the component's enabled flag (torches far from the camera go out).

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"

namespace engine {

class Light : public Component {
public:
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;

    static void DeclareFields(FieldTable<Light>& table);
};

} // namespace engine
