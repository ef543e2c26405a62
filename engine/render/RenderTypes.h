#pragma once
// Tells the data loader the render components and their fields: Camera, MeshRenderer,
// SpriteRenderer, Light and RenderSettings.

namespace engine {

class TypeRegistry;

void RegisterRenderTypes(TypeRegistry& registry);

} // namespace engine
