/*
 * Polls the keyboard each frame for screenshot and clock keys. A capture key leads through
 * Capture, which fixes the file name, to the CaptureScreen sequence, which spreads the work over
 * frames so that chosen UI objects can be hidden for the picture. The file name is put together
 * from GetPath, the prefix, GetTimestamp and the suffix.
 */
#include "game/devtools/ScreenshotCapture.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/services/Device.h"
#include "engine/services/Files.h"

#include <cstdlib>
#include <string_view>

namespace game {

namespace {

std::string PicturesFolder() {
    // A variable that is set but empty counts as missing, so the search moves on to HOME and at
    // last to the current folder.
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures) return pictures;
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/Pictures";
    return ".";
}

} // namespace

void ScreenshotCapture::DeclareFields(engine::FieldTable<ScreenshotCapture>& table) {
    table.Field("path", &ScreenshotCapture::path)
        .Field("customPath", &ScreenshotCapture::customPath)
        .Field("timestamp", &ScreenshotCapture::timestamp)
        .Field("customTimestamp", &ScreenshotCapture::customTimestamp)
        .Field("namePrefix", &ScreenshotCapture::namePrefix)
        .Field("nameSuffix", &ScreenshotCapture::nameSuffix)
        .Field("captureUI", &ScreenshotCapture::captureUI)
        .Field("UIObjects", &ScreenshotCapture::UIObjects)
        .Field("key", &ScreenshotCapture::key)
        .Field("altKey", &ScreenshotCapture::altKey)
        .Field("pause", &ScreenshotCapture::pause)
        .Field("unpause", &ScreenshotCapture::unpause);
}

void ScreenshotCapture::Awake() {
    // Update makes no development check of its own; removing the object here is what keeps its
    // keys from working in other runs.
    if (!developmentEnvironment) world().DestroyImmediate(&gameObject());
}

void ScreenshotCapture::Update() {
    const engine::Input& input = world().System<engine::Input>();
    if (input.GetKeyDown(key) || input.GetKeyDown(altKey)) Capture();
    if (input.GetKeyDown("f10")) world().SetTimeScale(0);
    if (input.GetKeyDown("f11")) world().SetTimeScale(1);
    // Any running speed stops: 1 or 0.5 becomes 0. From 0 the clock returns to 1, not to the
    // earlier speed.
    if (input.GetKeyDown("left alt")) world().SetTimeScale(Time().timeScale == 0 ? 1 : 0);
}

std::string ScreenshotCapture::GetPath() const {
    switch (path) {
    case Path::PictureFolder:
        return PicturesFolder() + "/";
    case Path::ApplicationFolder:
        return engine::Files::DataFolder().string() + "/";
    case Path::Custom:
        break;
    }
    // Unlike the other two folders, customPath gets no slash added, so it must carry its own:
    // "shots/" gives "shots/game_...".
    return customPath;
}

std::string ScreenshotCapture::GetTimestamp(const engine::LocalDateTime& when) const {
    if (timestamp == Timestamp::None) return {};
    // Handled before the enum's name is used, because "Custom" is the name of a choice and not a
    // pattern.
    if (timestamp == Timestamp::Custom) return engine::FormatDateTime(when, customTimestamp);
    // Each named stamp's name is its own date-time pattern.
    return engine::FormatDateTime(when, engine::EnumName(timestamp));
}

std::string ScreenshotCapture::FileName(const engine::LocalDateTime& when) const {
    // With the default fields this gives "game_", fourteen digits of date and time, then
    // "_cap.png".
    return GetPath() + namePrefix + GetTimestamp(when) + nameSuffix + ".png";
}

void ScreenshotCapture::Capture() {
    // The time is read at the key press, so the frames waited later do not shift the name.
    StartSequence(CaptureScreen(FileName(engine::LocalDateTime::Now())));
}

// Owns its copy of the name, since Capture's temporary is gone before the sequence ends.
engine::Sequence ScreenshotCapture::CaptureScreen(std::string fileName) {
    engine::Device& device = world().System<engine::Device>();
    if (captureUI) {
        device.RequestScreenshot(fileName);
        co_await engine::NextFrame();
    } else {
        co_await engine::NextFrame();
        // Hidden before the wait for the end of the frame, so that the frame is drawn without
        // them. Empty references are skipped.
        for (const auto& object : UIObjects)
            if (object) object->SetActive(false);
        co_await engine::EndOfFrame();
        device.RequestScreenshot(fileName);
        // The objects stay hidden for one more frame after the request and come back only then.
        co_await engine::NextFrame();
        for (const auto& object : UIObjects)
            if (object) object->SetActive(true);
    }
    engine::Log::Infof("Capured Screenshot: {}", fileName);
}

} // namespace game
