#pragma once
// What the game asks of the device it runs on: keep the screen awake, show a cursor image, take
// a screenshot or a small picture of the view. The game writes requests here; the window backend
// carries them out each frame (headless, they are only recorded, and no picture is ever given).

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class World;

// A picture of a rendered frame, scaled down: three bytes (RGB) a pixel, rows bottom-up.
struct FramePicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

struct FramePictureRequest {
    int width = 0;
    int height = 0;
    std::function<void(const FramePicture&)> done;
};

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

    // Whether a renderer answers picture requests; the window backend says so as it starts.
    void SetGivesPictures(bool gives) { givesPictures_ = gives; }
    bool GivesPictures() const { return givesPictures_; }
    // The next rendered frame scaled to `width` x `height`, handed to `done` once drawn. Nothing
    // is kept while no renderer gives pictures. `done` must not reach objects that may be gone.
    void RequestFramePicture(int width, int height, std::function<void(const FramePicture&)> done) {
        if (givesPictures_ && width > 0 && height > 0)
            pendingPictures_.push_back({width, height, std::move(done)});
    }
    std::vector<FramePictureRequest> TakeFramePictureRequests() { return std::exchange(pendingPictures_, {}); }

private:
    bool givesPictures_ = false;
    std::vector<FramePictureRequest> pendingPictures_;
    bool screenNeverSleeps_ = false;
    std::string cursorTexture_;
    Vector2 cursorHotSpot_{0, 0};
    std::vector<std::string> pendingScreenshots_;
};

} // namespace engine
