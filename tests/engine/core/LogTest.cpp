/*
 * Checks that the log finds lines by level and by a piece of their text, and that it drops old
 * lines while its counts per level go on. The log is shared by the whole process, so each test
 * clears it first.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

TEST(Log, KeepsLinesByLevel) {
    engine::Log::Clear();
    engine::Log::Warningf("door {} has no key", 3);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "door 3"));
    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Error, "door 3"));
}

// A long game says many lines; memory keeps only the latest, while the counts stay whole.
TEST(Log, KeepsABoundedTailAndCountsEveryLine) {
    engine::Log::Clear();
    engine::Log::SetQuiet(true);
    const std::size_t said = engine::Log::kLinesKept * 3 + 5;
    for (std::size_t i = 0; i < said; ++i)
        engine::Log::Errorf("line {}", i);
    engine::Log::Warning("last");
    engine::Log::SetQuiet(false);
    ASSERT_EQ(engine::Log::Lines().size(), engine::Log::kLinesKept);
    EXPECT_EQ(engine::Log::Lines().back().text, "last");
    EXPECT_EQ(engine::Log::Lines().front().text, fmt::format("line {}", said + 1 - engine::Log::kLinesKept));
    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Error, "line 0"));
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), said);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 1u);
    engine::Log::Clear();
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}
