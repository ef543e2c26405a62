#pragma once
// What the game asks of the device it runs on: keep the screen awake, show a cursor image, take
// a screenshot. The game writes requests here; the window backend carries them out each frame
// (headless, they are only recorded).

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {

class World;

class Device final : public WorldSystem {
public:
    explicit Device(World&) {}

    void SetScreenNeverSleeps(bool neverSleeps) { screenNeverSleeps_ = neverSleeps; }
    bool ScreenNeverSleeps() const { return screenNeverSleeps_; }

    // The cursor image by texture name, with its hot spot in pixels from the image's top-left.
    void SetCursor(std::string textureName, Vector2 hotSpot) {
        cursorTexture_ = std::move(textureName);
        cursorHotSpot_ = hotSpot;
    }
    const std::string& CursorTexture() const { return cursorTexture_; }
    Vector2 CursorHotSpot() const { return cursorHotSpot_; }

    // A screenshot of the next rendered frame, written as a PNG file at `path`.
    void RequestScreenshot(std::string path) { pendingScreenshots_.push_back(std::move(path)); }
    // The backend takes the requests it will fulfil.
    std::vector<std::string> TakeScreenshotRequests() { return std::exchange(pendingScreenshots_, {}); }

private:
    bool screenNeverSleeps_ = false;
    std::string cursorTexture_;
    Vector2 cursorHotSpot_{0, 0};
    std::vector<std::string> pendingScreenshots_;
};

} // namespace engine
