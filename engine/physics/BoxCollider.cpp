/*
 * Builds the box's world volume from its transform, center and size.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

WorldShape BoxCollider::ComputeWorldShape() const {
    return WorldShape::Box(transform().LocalToWorldMatrix(), center, size);
}

} // namespace engine
