/*
 * Ties a collider to the world's physics as it is switched on and off, and answers ray tests
 * against its own volume, computed afresh for each call rather than read from the physics records.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

const std::string& RaycastHit::Tag() const {
    static const std::string untagged = "Untagged";
    return object ? object->Tag() : untagged;
}

Rigidbody* Collider::AttachedRigidbody() const {
    return Physics::FindAttachedBody(*this);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    // A zero direction cannot be normalized. On each false return the caller's hit is left as it
    // was.
    if (!IsActiveAndEnabled() || glm::dot(ray.direction, ray.direction) == 0) return false;
    const Vector3 direction = glm::normalize(ray.direction);
    float distance = 0;
    Vector3 normal;
    if (!RayHitsShape(ComputeWorldShape(), ray.origin, direction, maxDistance, distance, normal))
        return false;
    hit.collider = const_cast<Collider*>(this);
    hit.rigidbody = AttachedRigidbody();
    // A collider that belongs to a body reports the body's object, not its own.
    hit.object = hit.rigidbody ? &hit.rigidbody->gameObject() : &gameObject();
    hit.distance = distance;
    hit.point = ray.origin + direction * distance;
    hit.normal = normal;
    return true;
}

void Collider::OnEnable() {
    world().System<Physics>().Register(*this);
}

void Collider::OnDisable() {
    if (Physics* physics = world().FindSystem<Physics>()) physics->Unregister(*this);
}

} // namespace engine
