/*
 * Works out world-space placement from values stored relative to the parent. World values are
 * computed on each call by recursing up the parent chain, so a moved parent shows in its children
 * at once and the cost grows with depth. The setters convert a world value through the parent's
 * current placement, so place the parent first.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Transform* Transform::Parent() const {
    GameObject* parent = owner_.Parent();
    return parent ? &parent->transform() : nullptr;
}

Vector3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? parent->Rotation() * localRotation_ : localRotation_;
}

Vector3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? parent->LossyScale() * localScale_ : localScale_;
}

// Under an unrotated parent at (10, 0, 0) with scale 2, a world position of (14, 0, 0) is stored
// as (2, 0, 0).
void Transform::SetPosition(const Vector3& position) {
    const Transform* parent = Parent();
    localPosition_ = parent ? parent->InverseTransformPoint(position) : position;
}

void Transform::SetRotation(const Quaternion& rotation) {
    const Transform* parent = Parent();
    // World rotation is parent times local, so the parent's inverse goes on the left; normalising
    // stops float error from building up.
    localRotation_ = glm::normalize(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    const Vector3 inParent = localRotation_ * (localScale_ * local) + localPosition_;
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Transform* parent = Parent();
    // Ancestors are undone from the root down, then this transform's translation, rotation and
    // scale, the reverse of TransformPoint.
    const Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    const Vector3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    // An axis scaled to zero yields 0 instead of infinity or NaN.
    auto safeDivide = [](float value, float scale) { return scale == 0 ? 0 : value / scale; };
    return {safeDivide(unrotated.x, localScale_.x), safeDivide(unrotated.y, localScale_.y),
            safeDivide(unrotated.z, localScale_.z)};
}

glm::mat4 Transform::LocalMatrix() const {
    return glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
           glm::scale(glm::mat4(1), localScale_);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    const glm::mat4 local = LocalMatrix();
    const Transform* parent = Parent();
    return parent ? parent->LocalToWorldMatrix() * local : local;
}

} // namespace engine
