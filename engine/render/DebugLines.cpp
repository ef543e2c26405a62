/*
 * Collects the debug lines to draw in a frame: those queued by DrawLine and, when showColliders is
 * set, outlines of the active colliders. Gather only reads the queue; EndFrame drops expired
 * lines, so it must run after the frame's Gather or one-frame lines would never show.
 */
#include "engine/render/DebugLines.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// The three low bits of a corner's number choose its side on each axis: corner 5, binary 101, lies
// on the plus side of axes 0 and 2 and the minus side of axis 1. Joining corners only from a clear
// bit to a set one yields each of the 12 edges once.
void AddBoxOutline(const WorldShape& box, const Color& color, std::vector<LineDraw>& lines) {
    std::array<Vector3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        Vector3 corner = box.center;
        for (int axis = 0; axis < 3; ++axis) {
            const float side = (i >> axis) & 1 ? 1.0f : -1.0f;
            corner += box.axes[static_cast<std::size_t>(axis)] * (side * box.halfExtents[axis]);
        }
        corners[static_cast<std::size_t>(i)] = corner;
    }
    // Each edge joins two corners that differ along one axis only.
    for (int i = 0; i < 8; ++i)
        for (int axis = 0; axis < 3; ++axis)
            if (!((i >> axis) & 1))
                lines.push_back({corners[static_cast<std::size_t>(i)],
                                 corners[static_cast<std::size_t>(i | (1 << axis))], color});
}

// Draws three circles around the world axes, each of 24 segments of 15 degrees, so one sphere adds
// 72 lines.
void AddSphereOutline(const WorldShape& sphere, const Color& color, std::vector<LineDraw>& lines) {
    constexpr int kSegments = 24;
    const std::array<std::pair<Vector3, Vector3>, 3> planes{{{kEast, kNorth}, {kEast, kUp}, {kNorth, kUp}}};
    for (const auto& [u, v] : planes) {
        Vector3 previous = sphere.center + u * sphere.radius;
        for (int step = 1; step <= kSegments; ++step) {
            const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(step) / kSegments;
            const Vector3 next = sphere.center + (u * std::cos(angle) + v * std::sin(angle)) * sphere.radius;
            lines.push_back({previous, next, color});
            previous = next;
        }
    }
}

} // namespace

void DebugLines::DrawLine(const Vector3& from, const Vector3& to, const Color& color, double seconds) {
    // Zero or negative seconds expire at the current time, which makes a line that lasts one
    // frame.
    queued_.push_back({{from, to, color}, world_.Time().time + std::max(seconds, 0.0)});
}

std::vector<LineDraw> DebugLines::Gather() const {
    std::vector<LineDraw> lines;
    lines.reserve(queued_.size());
    for (const Queued& queued : queued_)
        lines.push_back(queued.line);
    if (!showColliders) return lines;
    for (const Collider* collider : world_.FindObjectsOfType<Collider>()) {
        if (!collider->IsActiveAndEnabled()) continue;
        // The shape is computed from the collider's present state, so outlines follow moving
        // objects.
        const WorldShape shape = collider->ComputeWorldShape();
        const Color& color = collider->isTrigger ? kTriggerColor : kSolidColor;
        if (shape.kind == WorldShape::Kind::Box)
            AddBoxOutline(shape, color, lines);
        else
            AddSphereOutline(shape, color, lines);
    }
    return lines;
}

void DebugLines::EndFrame() {
    // The frame has been drawn by now, so a one-frame line has been seen once.
    const double now = world_.Time().time;
    // The comparison includes equality so that a line queued this frame with zero seconds goes
    // now. One queued at time 10 for 0.5 seconds stays until the first call at 10.5 or later.
    std::erase_if(queued_, [now](const Queued& queued) { return queued.until <= now; });
}

} // namespace engine
