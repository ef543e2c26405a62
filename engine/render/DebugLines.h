#pragma once
// Lines over the world for finding out what the game is doing: code queues them (DrawLine and
// DrawRay, for one frame or for some seconds of game time), and while showColliders is on the
// outline of every enabled collider is added, trigger volumes in green and solid ones in orange.
// The window draws them above the world with the depth test on; headless they are only gathered.
// The developer console's COLLIDERS command switches the outlines.

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"

#include <vector>

namespace engine {

class World;

struct LineDraw {
    Vector3 from{0, 0, 0};
    Vector3 to{0, 0, 0};
    Color color{1, 1, 1, 1};
};

class DebugLines final : public WorldSystem {
public:
    static inline const Color kTriggerColor{0.2f, 1.0f, 0.3f, 1};
    static inline const Color kSolidColor{1.0f, 0.6f, 0.1f, 1};

    explicit DebugLines(World& world) : world_(world) {}

    bool showColliders = false;

    // Drawn until `seconds` of game time have passed; 0 draws it in this frame only.
    void DrawLine(const Vector3& from, const Vector3& to, const Color& color, double seconds = 0);
    void DrawRay(const Vector3& origin, const Vector3& direction, const Color& color, double seconds = 0) {
        DrawLine(origin, origin + direction, color, seconds);
    }

    // This frame's lines: the queued ones, then the collider outlines when they are shown.
    std::vector<LineDraw> Gather() const;
    std::size_t QueuedCount() const { return queued_.size(); }

    void EndFrame() override;
    void SceneUnloading() override { queued_.clear(); }

private:
    struct Queued {
        LineDraw line;
        double until = 0; // game time; the frame's end drops it once this has come
    };

    World& world_;
    std::vector<Queued> queued_;
};

} // namespace engine
