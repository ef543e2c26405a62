#pragma once
// Where an object stands: local position, rotation and scale relative to its parent, and the
// world placement computed through the parent chain. The hierarchy itself lives on GameObject.

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* Parent() const;

    const Vector3& LocalPosition() const { return localPosition_; }
    const Quaternion& LocalRotation() const { return localRotation_; }
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& position) { localPosition_ = position; }
    void SetLocalRotation(const Quaternion& rotation) { localRotation_ = glm::normalize(rotation); }
    void SetLocalScale(const Vector3& scale) { localScale_ = scale; }
    Vector3 LocalEulerAngles() const { return QuaternionToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vector3& degrees) { localRotation_ = EulerToQuaternion(degrees); }

    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 LossyScale() const;
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    Vector3 EulerAngles() const { return QuaternionToEuler(Rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(EulerToQuaternion(degrees)); }

    Vector3 Forward() const { return Rotation() * kNorth; }
    Vector3 Right() const { return Rotation() * kEast; }
    Vector3 Up() const { return Rotation() * kUp; }

    // Local space of this transform to world space, and back.
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
    glm::mat4 LocalToWorldMatrix() const;
    // Local space to the parent's (or the world's, with no parent).
    glm::mat4 LocalMatrix() const;

    // Moves in world space.
    void Translate(const Vector3& worldDelta) { SetPosition(Position() + worldDelta); }
    // Turns by Euler angles about this transform's own axes.
    void Rotate(const Vector3& eulerDegrees) {
        SetLocalRotation(localRotation_ * EulerToQuaternion(eulerDegrees));
    }

private:
    GameObject& owner_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
};

} // namespace engine
