#pragma once
// A kinematic body: no gravity and no collision response. Each fixed step it moves by
// `velocity` × the fixed step unless `isKinematic` is set (then only code moves it, as in Unity).
// Colliders on its object and below belong to it, which decides trigger contacts and what ray
// hits report as the object.

#include "engine/data/FieldTable.h"

#include <cstdint>

namespace engine {

class Rigidbody final : public Component {
public:
    Vector3 velocity{0, 0, 0}; // world units per second
    bool isKinematic = false;

    static void DeclareFields(FieldTable<Rigidbody>& table) {
        table.Field("velocity", &Rigidbody::velocity).Field("isKinematic", &Rigidbody::isKinematic);
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;
    static constexpr std::uint32_t kNoSlot = 0xffffffffu;
    std::uint32_t physicsSlot_ = kNoSlot;
};

} // namespace engine
