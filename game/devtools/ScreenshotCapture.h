#pragma once
// A developer's screenshot key: F12 or Backspace writes the next frame to a PNG file named from a
// prefix, a date-time stamp and a suffix; F10 stops the game clock, F11 starts it, Left Alt
// toggles it. It works only in a development run (`--dev`): anywhere else its object removes
// itself as soon as it is made.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "engine/services/DateTime.h"

#include <string>
#include <vector>

namespace game {

class ScreenshotCapture : public engine::Component {
public:
    enum class Path { PictureFolder = 0, ApplicationFolder = 1, Custom = 2 };
    enum class Timestamp {
        None = 0,
        yyyyMMddHHmmss = 1,
        yyyyMMddHHmm = 2,
        yyMMddHHmm = 3,
        yyyyMMddhhmmsstt = 4,
        yyyyMMddhhmmtt = 5,
        yyMMddhhmmtt = 6,
        yyyy_MM_dd_HH_mm_ss = 7,
        yyyy_MM_dd_HH_mm = 8,
        yy_MM_dd_HH_mm = 9,
        yyyy_MM_dd_hh_mm_ss_tt = 10,
        yyyy_MM_dd_hh_mm_tt = 11,
        yy_MM_dd_hh_mm_tt = 12,
        MMddyyyy_hhmmsstt = 13,
        MMddyyyy_HHmmss = 14,
        MM_dd_yyyy_hh_mm_ss_tt = 15,
        MM_dd_yy_hh_mm_tt = 16,
        Custom = 17,
    };

    // Set by the program for a development run (`--dev`); off, the tool removes itself.
    static inline bool developmentEnvironment = false;

    Path path = Path::Custom;
    std::string customPath;
    Timestamp timestamp = Timestamp::Custom;
    std::string customTimestamp = "yyyyMMddHHmmss";
    std::string namePrefix = "game_";
    std::string nameSuffix = "_cap";
    bool captureUI = true;
    std::vector<engine::Ref<engine::GameObject>> UIObjects;
    std::string key = "f12";
    std::string altKey = "backspace";
    std::string pause = "f10";   // names the pause key; F10 itself is read
    std::string unpause = "f11"; // names the resume key; F11 itself is read

    static void DeclareFields(engine::FieldTable<ScreenshotCapture>& table);

    void Capture();
    std::string GetPath() const;
    std::string GetTimestamp() const { return GetTimestamp(engine::LocalDateTime::Now()); }
    std::string GetTimestamp(const engine::LocalDateTime& when) const;
    // The image file a capture at `when` writes.
    std::string FileName(const engine::LocalDateTime& when) const;

    void Awake() override;
    void Update() override;

private:
    engine::Sequence CaptureScreen(std::string fileName);
};

} // namespace game

template <> struct engine::EnumNames<game::ScreenshotCapture::Path> {
    static constexpr std::string_view names[] = {"PictureFolder", "ApplicationFolder", "Custom"};
};
template <> struct engine::EnumNames<game::ScreenshotCapture::Timestamp> {
    static constexpr std::string_view names[] = {
        "None",
        "yyyyMMddHHmmss",
        "yyyyMMddHHmm",
        "yyMMddHHmm",
        "yyyyMMddhhmmsstt",
        "yyyyMMddhhmmtt",
        "yyMMddhhmmtt",
        "yyyy_MM_dd_HH_mm_ss",
        "yyyy_MM_dd_HH_mm",
        "yy_MM_dd_HH_mm",
        "yyyy_MM_dd_hh_mm_ss_tt",
        "yyyy_MM_dd_hh_mm_tt",
        "yy_MM_dd_hh_mm_tt",
        "MMddyyyy_hhmmsstt",
        "MMddyyyy_HHmmss",
        "MM_dd_yyyy_hh_mm_ss_tt",
        "MM_dd_yy_hh_mm_tt",
        "Custom",
    };
};
