#pragma once
// A small world for tests: content added in memory, frames stepped by hand at a fixed frame
// time, and the log kept for reading. Every test world starts from a clean log.

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"

#include <filesystem>
#include <memory>
#include <string>

namespace testing_support {

inline constexpr double kFrame = 1.0 / 60.0;

class TestWorld {
public:
    static constexpr std::uint32_t kTestSeed = 1;

    explicit TestWorld(std::filesystem::path contentRoot = {}) : content_(std::move(contentRoot)) {
        engine::Log::Clear();
        engine::Log::SetEchoLevel(engine::LogLevel::Warning);
        world_ = std::make_unique<engine::World>(content_);
        // The dice of a test are the same on every run, as a headless game's are: what a scene
        // draws while it loads must not make a test pass or fail by the clock.
        world_->ReseedDice(kTestSeed);
    }

    engine::World& world() { return *world_; }
    engine::Content& content() { return content_; }
    engine::World* operator->() { return world_.get(); }

    void Frames(int count, double frameTime = kFrame) {
        for (int i = 0; i < count; ++i)
            world_->Step(frameTime);
    }
    // Steps whole frames until `seconds` of real time have passed.
    void Seconds(double seconds, double frameTime = kFrame) {
        const int count = static_cast<int>(seconds / frameTime + 0.5);
        Frames(count, frameTime);
    }
    // Adds a scene document and loads it now; fails the calling test on a refused file.
    bool Load(const std::string& name, const std::string& json) {
        content_.AddScene(name, json);
        return world_->LoadSceneNow(name);
    }

private:
    engine::Content content_;
    std::unique_ptr<engine::World> world_;
};

} // namespace testing_support
