#pragma once
// A sphere: `center` in the object's local space and `radius` scaled by the largest axis of the
// object's scale.

#include "engine/data/FieldTable.h"
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    Vector3 center{0, 0, 0};
    float radius = 0.5f;

    static void DeclareFields(FieldTable<SphereCollider>& table) {
        table.Field("center", &SphereCollider::center)
            .Field("radius", &SphereCollider::radius)
            .Field("isTrigger", &Collider::isTrigger);
    }

    WorldShape ComputeWorldShape() const override;
    ShapeParameters LocalShapeParameters() const override {
        return {center.x, center.y, center.z, radius, 0, 0};
    }
};

} // namespace engine
