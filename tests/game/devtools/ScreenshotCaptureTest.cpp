// The screenshot file name's stamp: a named stamp is its own date-time pattern, Custom uses the
// pattern given in data, None leaves the stamp out.

#include "game/devtools/ScreenshotCapture.h"

#include <gtest/gtest.h>

namespace {

using game::ScreenshotCapture;
using Timestamp = ScreenshotCapture::Timestamp;

TEST(ScreenshotCapture, EachTimestampFormatsTheCaptureTime) {
    const engine::LocalDateTime when{2024, 3, 5, 14, 15, 16};
    const struct {
        Timestamp timestamp;
        const char* stamp;
    } cases[] = {
        {Timestamp::None, ""},
        {Timestamp::yyyyMMddHHmmss, "20240305141516"},
        {Timestamp::yy_MM_dd_hh_mm_tt, "24_03_05_02_15_PM"},
        {Timestamp::MM_dd_yy_hh_mm_tt, "03_05_24_02_15_PM"},
        {Timestamp::Custom, "2024-03-05"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(engine::EnumName(each.timestamp));
        ScreenshotCapture capture;
        capture.timestamp = each.timestamp;
        capture.customTimestamp = "yyyy-MM-dd";
        EXPECT_EQ(capture.GetTimestamp(when), each.stamp);
    }
}

} // namespace
