#pragma once
// Full-screen pictures drawn over everything else this frame, in the order asked for: a colour
// (a fade to black), or a texture tinted by it. Immediate mode: code that wants an overlay asks
// for it every frame before the render (in Update or LateUpdate); the list empties at the start
// of the next frame, so it can still be read after a frame is stepped.

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"

#include <string>
#include <vector>

namespace engine {

struct OverlayDraw {
    Color color{0, 0, 0, 1}; // alpha is the overlay's opacity
    std::string texture;     // empty: plain colour; else a tile or runtime texture name
};

class ScreenOverlay : public WorldSystem {
public:
    explicit ScreenOverlay(World&) {}

    void Draw(const Color& color, std::string texture = {}) { draws_.push_back({color, std::move(texture)}); }
    const std::vector<OverlayDraw>& Draws() const { return draws_; }

    void ReadInput() override { draws_.clear(); }

private:
    std::vector<OverlayDraw> draws_;
};

} // namespace engine
