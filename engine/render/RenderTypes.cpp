/*
 * Registers the render components, each under a fixed name.
 */
#include "engine/render/RenderTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

// The names are strings of their own, so renaming a C++ class leaves its registered name as it
// was.
void RegisterRenderTypes(TypeRegistry& registry) {
    registry.Add<Camera>("Camera");
    registry.Add<MeshRenderer>("MeshRenderer");
    registry.Add<SpriteRenderer>("SpriteRenderer");
    registry.Add<Light>("Light");
    registry.Add<RenderSettings>("RenderSettings");
}

} // namespace engine
