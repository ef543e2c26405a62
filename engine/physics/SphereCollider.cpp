/*
 * Builds the world sphere from the transform's current matrix on every call.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Transform.h"

namespace engine {

WorldShape SphereCollider::ComputeWorldShape() const {
    return WorldShape::SphereFrom(transform().LocalToWorldMatrix(), center, radius);
}

} // namespace engine
