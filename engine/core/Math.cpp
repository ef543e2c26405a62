#include "engine/core/Math.h"

#include <numbers>

namespace engine {

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    // fmod of a tiny negative value can round up to exactly 360; and -0 reads as 0.
    return wrapped >= 360.0f || wrapped == 0.0f ? 0.0f : wrapped;
}

Quaternion EulerToQuaternion(const Vector3& eulerDegrees) {
    const Vector3 radians = glm::radians(eulerDegrees);
    const Quaternion yaw = glm::angleAxis(radians.y, kUp);
    const Quaternion pitch = glm::angleAxis(radians.x, kEast);
    const Quaternion roll = glm::angleAxis(radians.z, kNorth);
    return yaw * pitch * roll;
}

Vector3 QuaternionToEuler(const Quaternion& rotation) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw = 0;
    float roll = 0;
    if (std::fabs(sinPitch) < 0.99999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis; give it all to yaw.
        yaw = std::atan2(-m[0][2], m[0][0]);
    }
    const float toDegrees = 180.0f / std::numbers::pi_v<float>;
    return {WrapDegrees(pitch * toDegrees), WrapDegrees(yaw * toDegrees), WrapDegrees(roll * toDegrees)};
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

} // namespace engine
