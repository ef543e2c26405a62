/*
 * Ties engine component classes to the strings that data files use for them, then hands the same
 * registry to the render and UI layers for their own types. Data depends on the strings: a class
 * can be renamed freely, but changing its string breaks the files that use it.
 */
#include "engine/EngineTypes.h"

#include "engine/animation/Animator.h"
#include "engine/animation/StateSprites.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/InputSettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    // physics
    registry.Add<BoxCollider>("BoxCollider");
    registry.Add<SphereCollider>("SphereCollider");
    registry.Add<Rigidbody>("Rigidbody");
    registry.Add<PhysicsSettings>("PhysicsSettings");
    // input
    registry.Add<InputSettings>("InputSettings");
    // animation
    registry.Add<Animator>("Animator");
    registry.Add<StateSprites>("StateSprites");
    // audio
    registry.Add<AudioSource>("AudioSource");
    // render
    RegisterRenderTypes(registry);
    RegisterUiTypes(registry);
}

} // namespace engine
