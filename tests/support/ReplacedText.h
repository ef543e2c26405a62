#pragma once
// A fixture's text with one piece replaced, for broken copies of good content; a piece that is
// not there fails the calling test.

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

inline std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

} // namespace testing_support
