/*
 * Names the ambient and fog fields for the field table and finds the settings that apply to a
 * world.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/World.h"

namespace engine {

void RenderSettings::DeclareFields(FieldTable<RenderSettings>& table) {
    table.Field("ambientColor", &RenderSettings::ambientColor)
        .Field("fog", &RenderSettings::fog)
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogStart", &RenderSettings::fogStart)
        .Field("fogEnd", &RenderSettings::fogEnd);
}

// Searches anew on each call, so switching a component on or off takes effect at the next one.
RenderSettings* RenderSettings::Find(const World& world) {
    for (RenderSettings* settings : world.FindObjectsOfType<RenderSettings>())
        if (settings->Enabled()) return settings;
    return nullptr;
}

} // namespace engine
