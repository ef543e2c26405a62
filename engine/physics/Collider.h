#pragma once
// The base of box and sphere colliders: a volume on an object that ray casts can hit and that
// reports trigger contacts. It takes part while it is enabled and its object is active; its layer
// is its object's layer. A collider belongs to the nearest Rigidbody on its object or above it.

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/WorldShape.h"

#include <array>
#include <cstdint>

namespace engine {

class Physics;

class Collider : public Component {
public:
    bool isTrigger = false;

    // The body this collider belongs to (on its object or an ancestor), or null.
    Rigidbody* AttachedRigidbody() const;
    // A ray test against this collider alone, as it stands now, whatever its layer; false when
    // the collider is switched off or the ray starts inside it.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
    // The world-space volume as the transform places it now.
    virtual WorldShape ComputeWorldShape() const = 0;
    Bounds WorldBounds() const { return ComputeWorldShape().WorldBounds(); }

    // The numbers that define the local volume; physics compares them to see it changed.
    using ShapeParameters = std::array<float, 6>;
    virtual ShapeParameters LocalShapeParameters() const = 0;

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class Physics;
    static constexpr std::uint32_t kNoSlot = 0xffffffffu;
    std::uint32_t physicsSlot_ = kNoSlot;
};

} // namespace engine
