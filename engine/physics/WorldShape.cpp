/*
 * Builds world-space boxes and spheres from local sizes and a matrix, and answers whether a ray
 * enters one or two of them overlap. The factories leave unit axes and non-negative extents, which
 * the tests depend on. ShapesOverlap picks a test by the two kinds, while RayHitsShape solves a
 * quadratic for spheres and clips against three pairs of faces for boxes.
 */
#include "engine/physics/WorldShape.h"

#include <cmath>

namespace engine {

namespace {

bool BoxOverlapsSphere(const WorldShape& box, const Vector3& center, float radius) {
    const Vector3 offset = center - box.center;
    float squared = 0;
    for (int i = 0; i < 3; ++i) {
        const float along = glm::dot(offset, box.axes[i]);
        const float outside = std::fabs(along) - box.halfExtents[i];
        if (outside > 0) squared += outside * outside;
    }
    const float reach = radius - kTouchTolerance;
    return reach > 0 && squared < reach * reach;
}

// Separating-axis test of two oriented boxes: 3 + 3 face axes and 9 edge cross products.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    const Vector3 between = b.center - a.center;
    auto separated = [&](const Vector3& axis) {
        float projectedA = 0, projectedB = 0;
        for (int i = 0; i < 3; ++i) {
            projectedA += a.halfExtents[i] * std::fabs(glm::dot(a.axes[i], axis));
            projectedB += b.halfExtents[i] * std::fabs(glm::dot(b.axes[i], axis));
        }
        // The boxes are apart on this axis when their centres are at least as far from each other
        // as both half-widths together, less the tolerance.
        return std::fabs(glm::dot(between, axis)) >= projectedA + projectedB - kTouchTolerance;
    };
    for (int i = 0; i < 3; ++i)
        if (separated(a.axes[i]) || separated(b.axes[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            Vector3 axis = glm::cross(a.axes[i], b.axes[j]);
            const float length = glm::length(axis);
            if (length < 1e-5f) continue; // parallel edges: the face axes already decided
            // The axis is brought to unit length so that the tolerance is measured in world units.
            if (separated(axis / length)) return false;
        }
    return true;
}

} // namespace

WorldShape WorldShape::Sphere(const Vector3& center, float radius) {
    WorldShape shape;
    shape.kind = Kind::Sphere;
    shape.center = center;
    shape.radius = std::fabs(radius);
    return shape;
}

WorldShape WorldShape::Box(const glm::mat4& localToWorld, const Vector3& localCenter, const Vector3& size) {
    WorldShape shape;
    shape.kind = Kind::Box;
    shape.center = Vector3(localToWorld * Vector4(localCenter, 1));
    const std::array<Vector3, 3> defaults{kEast, kUp, kNorth};
    for (int i = 0; i < 3; ++i) {
        const Vector3 column(localToWorld[i]);
        const float scale = glm::length(column);
        // An axis scaled to zero has no direction to normalise, so a default one stands in; its
        // half extent becomes 0.
        shape.axes[i] = scale > 0 ? column / scale : defaults[i];
        shape.halfExtents[i] = std::fabs(size[i]) * scale * 0.5f;
    }
    return shape;
}

WorldShape WorldShape::SphereFrom(const glm::mat4& localToWorld, const Vector3& localCenter, float radius) {
    // A sphere cannot stretch unevenly, so the longest matrix column sets its size: scale (1, 2,
    // 3) turns radius 0.5 into 1.5.
    float scale = 0;
    for (int i = 0; i < 3; ++i)
        scale = std::max(scale, glm::length(Vector3(localToWorld[i])));
    return Sphere(Vector3(localToWorld * Vector4(localCenter, 1)), radius * scale);
}

Bounds WorldShape::WorldBounds() const {
    Vector3 extent;
    if (kind == Kind::Sphere) {
        extent = Vector3(radius);
    } else {
        // Each world axis adds up the reach of all three box axes along it. A box with half
        // extents of 0.5 turned 45 degrees about up reaches about 0.707 in x and z.
        for (int i = 0; i < 3; ++i)
            extent[i] = std::fabs(axes[0][i]) * halfExtents[0] + std::fabs(axes[1][i]) * halfExtents[1] +
                        std::fabs(axes[2][i]) * halfExtents[2];
    }
    return {center - extent, center + extent};
}

bool RayHitsShape(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance,
                  float& distance, Vector3& normal) {
    const Vector3 offset = origin - shape.center;
    if (shape.kind == WorldShape::Kind::Sphere) {
        const float c = glm::dot(offset, offset) - shape.radius * shape.radius;
        if (c <= 0) return false; // starts inside (or on the surface)
        const float b = glm::dot(offset, direction);
        if (b >= 0) return false; // pointing away
        const float discriminant = b * b - c;
        if (discriminant < 0) return false;
        // The smaller root is where the ray enters. From 5 units away, aimed at the centre of a
        // sphere of radius 1, b is -5, c is 24 and the discriminant 1, so t is 4. This form holds
        // only for a unit direction.
        const float t = -b - std::sqrt(discriminant);
        if (t > RayReach(maxDistance)) return false;
        distance = t;
        normal = glm::normalize(offset + direction * t);
        return true;
    }

    // Slabs in the box's own frame.
    float enter = -kInfiniteDistance, exit = kInfiniteDistance;
    int enterAxis = -1;
    float enterSign = 0;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        const float start = glm::dot(offset, shape.axes[i]);
        const float speed = glm::dot(direction, shape.axes[i]);
        const float half = shape.halfExtents[i];
        if (std::fabs(start) >= half) inside = false;
        // A ray parallel to these faces never crosses them: it misses if it starts outside them,
        // and otherwise this axis sets no limit.
        if (std::fabs(speed) < 1e-12f) {
            if (std::fabs(start) > half) return false;
            continue;
        }
        float near = (-half - start) / speed, far = (half - start) / speed;
        float sign = -1;
        if (near > far) {
            std::swap(near, far);
            sign = 1;
        }
        // The ray is in the box only once it has passed the entry face of every axis, so the
        // latest entry wins and its face gives the normal.
        if (near > enter) {
            enter = near;
            enterAxis = i;
            enterSign = sign;
        }
        exit = std::min(exit, far);
        if (enter > exit) return false;
    }
    if (inside || enterAxis < 0 || enter < 0 || enter > RayReach(maxDistance)) return false;
    distance = enter;
    normal = shape.axes[enterAxis] * enterSign;
    return true;
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
    using Kind = WorldShape::Kind;
    if (a.kind == Kind::Sphere && b.kind == Kind::Sphere) {
        // The reach is checked for being positive before it is squared, since two zero radii would
        // otherwise give a negative reach whose square looks valid.
        const float reach = a.radius + b.radius - kTouchTolerance;
        const Vector3 between = a.center - b.center;
        return reach > 0 && glm::dot(between, between) < reach * reach;
    }
    if (a.kind == Kind::Sphere) return BoxOverlapsSphere(b, a.center, a.radius);
    if (b.kind == Kind::Sphere) return BoxOverlapsSphere(a, b.center, b.radius);
    return BoxesOverlap(a, b);
}

} // namespace engine
