#pragma once
// An oriented box: `center` and `size` in the object's local space, turned and scaled with it.

#include "engine/data/FieldTable.h"
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};

    static void DeclareFields(FieldTable<BoxCollider>& table) {
        table.Field("center", &BoxCollider::center)
            .Field("size", &BoxCollider::size)
            .Field("isTrigger", &Collider::isTrigger);
    }

    WorldShape ComputeWorldShape() const override;
    ShapeParameters LocalShapeParameters() const override {
        return {center.x, center.y, center.z, size.x, size.y, size.z};
    }
};

} // namespace engine
