#pragma once
// A collider's volume in world space: an oriented box (centre, three unit axes, half extents) or
// a sphere, and the exact tests the physics queries are built from. Surfaces that only touch
// (within kTouchTolerance) do not overlap, so volumes filling neighbouring grid cells stay apart.

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

inline constexpr float kTouchTolerance = 1e-4f;

struct WorldShape {
    enum class Kind : std::uint8_t { Box, Sphere };
    Kind kind = Kind::Box;
    Vector3 center{0, 0, 0};
    std::array<Vector3, 3> axes{kEast, kUp, kNorth}; // boxes: unit axes
    Vector3 halfExtents{0, 0, 0};                    // boxes: along each axis
    float radius = 0;                                // spheres

    static WorldShape Sphere(const Vector3& center, float radius);
    // A box from a local-to-world matrix and the box's local centre and size (scale included).
    static WorldShape Box(const glm::mat4& localToWorld, const Vector3& localCenter, const Vector3& size);
    static WorldShape SphereFrom(const glm::mat4& localToWorld, const Vector3& localCenter, float radius);

    Bounds WorldBounds() const;
};

// How far a ray of maxDistance is followed: a hit exactly at its far end must count despite
// rounding in the arithmetic, in the shape tests and in the grid walk alike.
inline float RayReach(float maxDistance) {
    return maxDistance + std::max(1e-6f, std::fabs(maxDistance) * 1e-6f);
}

// Where a ray from `origin` along the unit `direction` first enters the shape, within
// maxDistance (a hit at exactly maxDistance counts). A ray that starts inside finds nothing.
bool RayHitsShape(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance,
                  float& distance, Vector3& normal);

bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

} // namespace engine
