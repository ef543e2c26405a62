#pragma once
// Registers the engine's data-driven component types (colliders, bodies, animators, audio
// sources, settings) with a type registry, so scene and template files can name them.

namespace engine {

class TypeRegistry;

void RegisterEngineTypes(TypeRegistry& registry);

} // namespace engine
