/*
 * Lists a light's colour, intensity and range under their field names.
 */
#include "engine/render/Light.h"

namespace engine {

void Light::DeclareFields(FieldTable<Light>& table) {
    table.Field("color", &Light::color).Field("intensity", &Light::intensity).Field("range", &Light::range);
}

} // namespace engine
