#pragma once
// The world's conventions in one place: +x east, +y up, +z north, left-handed; Euler angles in
// degrees applied z, then x, then y, read back each in [0, 360). A yaw of 90 faces east.
// glm does the arithmetic; these helpers keep every caller on the same conventions.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Color = glm::vec4; // r, g, b, a in [0, 1]

inline constexpr Vector3 kEast{1, 0, 0};
inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr Vector3 kNorth{0, 0, 1};

inline float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}
inline float Clamp(float value, float low, float high) {
    return std::clamp(value, low, high);
}
inline float Lerp(float from, float to, float fraction) {
    return from + (to - from) * Clamp01(fraction);
}
inline Vector3 Lerp(const Vector3& from, const Vector3& to, float fraction) {
    return from + (to - from) * Clamp01(fraction);
}
inline bool Approximately(float a, float b, float tolerance = 1e-5f) {
    return std::fabs(a - b) <= tolerance;
}

// The angle wrapped into [0, 360).
float WrapDegrees(float degrees);

// Rotation from Euler angles in degrees (pitch x, yaw y, roll z), applied z, x, y.
Quaternion EulerToQuaternion(const Vector3& eulerDegrees);
// Euler angles in degrees, each in [0, 360), of a rotation; the inverse of EulerToQuaternion.
Vector3 QuaternionToEuler(const Quaternion& rotation);

inline Quaternion Identity() {
    return Quaternion(1, 0, 0, 0);
}
// Normalised linear interpolation, taking the short way round.
Quaternion Nlerp(const Quaternion& from, const Quaternion& to, float fraction);
// Rotation that turns +z to look along forward, with up as near to upward as it can be.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);

// A direction within a thousandth of a world axis, put exactly on it; any other is left as it is.
// A rotation made from degrees carries float error (a heading of 270 gives a forward of
// (-1, 0, -4e-8)); snapped, steps along it end exactly on grid cell centres.
Vector3 SnapToAxis(const Vector3& direction);

} // namespace engine
