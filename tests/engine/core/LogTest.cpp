/*
 * Logs one formatted warning and checks that it is found as a warning, not as an error.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

TEST(Log, KeepsLinesByLevel) {
    engine::Log::Clear();
    engine::Log::Warningf("door {} has no key", 3);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "door 3"));
    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Error, "door 3"));
}
