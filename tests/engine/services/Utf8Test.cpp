/*
 * Runs IsValidUtf8 over strings it must accept, the empty one included, and over byte strings it
 * must refuse, printing the string on a failure.
 */
#include "engine/services/Utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Utf8, AcceptsOnlyWellFormedText) {
    for (const char* good : {"", "plain", "\xc3\xa4", "\xe2\x82\xac", "\xf0\x9d\x84\x9e", "\xf4\x8f\xbf\xbf"})
        EXPECT_TRUE(IsValidUtf8(good)) << good;
    for (const char* bad : {"\x80", "\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80", "\xe2\x82",
                            "\xf4\x90\x80\x80", "\xff", "a\xc3"})
        EXPECT_FALSE(IsValidUtf8(bad)) << bad;
}

} // namespace
} // namespace engine
