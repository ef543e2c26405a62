/*
 * Checks FormatDateTime against a table of calendar times, patterns and exact expected text, then
 * checks that LocalDateTime::Now returns fields inside calendar ranges. The formatting cases carry
 * their own times, so their results do not depend on the clock; the second test reads it and can
 * therefore only check bounds.
 */
#include "engine/services/DateTime.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FormatDateTime, WritesEachTokenAndCopiesTheRest) {
    struct Case {
        LocalDateTime when;
        const char* pattern;
        const char* expected;
    };
    // The inner braces fill year, month, day, hour, minute and second. On the 12-hour clock both
    // hour 0 and hour 12 print as 12, so tt alone tells 00:30 from 12:30.
    const Case cases[] = {
        {{2024, 4, 3, 14, 5, 9}, "yyyyMMddHHmmss", "20240403140509"},
        {{2024, 4, 3, 14, 5, 9}, "Screenshot_yyyy-MM-dd_HH-mm-ss.png", "Screenshot_2024-04-03_14-05-09.png"},
        {{2024, 4, 3, 0, 30, 0}, "hh:mm tt", "12:30 AM"},
        {{2024, 4, 3, 12, 30, 0}, "hh:mm tt", "12:30 PM"},
        {{2024, 4, 3, 23, 59, 0}, "hh tt HH", "11 PM 23"},
        {{2024, 4, 3, 1, 0, 0}, "hh tt HH", "01 AM 01"},
        {{2005, 12, 31, 0, 0, 0}, "dd.MM.yy", "31.12.05"},
        {{2024, 4, 3, 0, 0, 0}, "yyyyy", "2024y"},                 // longest token first, then the rest
        {{2024, 4, 3, 0, 0, 0}, "y M d h m s t", "y M d h m s t"}, // single letters are no tokens
        {{2024, 4, 3, 0, 0, 0}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(FormatDateTime(c.when, c.pattern), c.expected);
    }
}

TEST(LocalDateTime, NowIsACalendarTime) {
    const LocalDateTime now = LocalDateTime::Now();
    EXPECT_GE(now.year, 2024);
    EXPECT_TRUE(now.month >= 1 && now.month <= 12);
    EXPECT_TRUE(now.day >= 1 && now.day <= 31);
    EXPECT_TRUE(now.hour >= 0 && now.hour <= 23);
    EXPECT_TRUE(now.minute >= 0 && now.minute <= 59);
    EXPECT_TRUE(now.second >= 0 && now.second <= 60); // 60 in a leap second
}

} // namespace
} // namespace engine
