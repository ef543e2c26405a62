#include "engine/core/Math.h"

#include <numbers>

namespace engine {

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    // fmod of a tiny negative value can round up to exactly 360; and -0 reads as 0.
    return wrapped >= 360.0f || wrapped == 0.0f ? 0.0f : wrapped;
}

// Both conversions work in double: a quarter turn made and read back in float drifts by a few
// hundred-thousandths of a degree, which grid headings should never show.
Quaternion EulerToQuaternion(const Vector3& eulerDegrees) {
    const glm::dvec3 radians = glm::radians(glm::dvec3(eulerDegrees));
    const glm::dquat yaw = glm::angleAxis(radians.y, glm::dvec3(0, 1, 0));
    const glm::dquat pitch = glm::angleAxis(radians.x, glm::dvec3(1, 0, 0));
    const glm::dquat roll = glm::angleAxis(radians.z, glm::dvec3(0, 0, 1));
    return Quaternion(yaw * pitch * roll);
}

Vector3 QuaternionToEuler(const Quaternion& rotation) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    const double sinPitch = std::clamp(-m[2][1], -1.0, 1.0);
    const double pitch = std::asin(sinPitch);
    double yaw = 0;
    double roll = 0;
    if (std::fabs(sinPitch) < 0.9999999) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis; give it all to yaw.
        yaw = std::atan2(-m[0][2], m[0][0]);
    }
    const double toDegrees = 180.0 / std::numbers::pi;
    return {WrapDegrees(static_cast<float>(pitch * toDegrees)),
            WrapDegrees(static_cast<float>(yaw * toDegrees)),
            WrapDegrees(static_cast<float>(roll * toDegrees))};
}

Quaternion Nlerp(const Quaternion& from, const Quaternion& to, float fraction) {
    const float t = Clamp01(fraction);
    const Quaternion target = glm::dot(from, to) < 0 ? -to : to;
    return glm::normalize(from * (1 - t) + target * t);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = glm::normalize(forward);
    Vector3 right = glm::cross(up, f);
    if (glm::dot(right, right) < 1e-12f) right = glm::cross(kNorth, f);
    right = glm::normalize(right);
    const Vector3 trueUp = glm::cross(f, right);
    return glm::quat_cast(glm::mat3(right, trueUp, f));
}

Vector3 SnapToAxis(const Vector3& direction) {
    const Vector3 axis{std::round(direction.x), std::round(direction.y), std::round(direction.z)};
    const bool nearAxis =
        std::abs(axis.x) + std::abs(axis.y) + std::abs(axis.z) == 1 && glm::distance(axis, direction) < 1e-3f;
    return nearAxis ? axis : direction;
}

} // namespace engine
