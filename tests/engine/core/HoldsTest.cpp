// Holds: a thing runs only while nobody holds it, whatever order the holders let go in.

#include "engine/core/Holds.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::TestWorld;

namespace {

TEST(HoldsTest, EachHolderReleasesOnlyItsOwnHold) {
    TestWorld world;
    GameObject* trap = world->CreateObject("Trap");
    GameObject* page = world->CreateObject("Page");
    Holds holds;
    EXPECT_FALSE(holds.Held());

    holds.Take(*trap);
    holds.Set(*page, true);
    holds.Release(*page);
    holds.Release(*page); // letting go twice frees nothing else
    EXPECT_TRUE(holds.Held());
    EXPECT_TRUE(holds.HeldBy(*trap));
    EXPECT_FALSE(holds.HeldBy(*page));

    holds.Release(*trap);
    EXPECT_FALSE(holds.Held());

    holds.Take(*trap);
    holds.Take(*page);
    holds.Clear();
    EXPECT_FALSE(holds.Held());
}

TEST(HoldsTest, AHoldLapsesWithItsHolder) {
    TestWorld world;
    GameObject* trap = world->CreateObject("Trap");
    Holds holds;
    holds.Take(*trap);
    world->DestroyImmediate(trap);
    EXPECT_FALSE(holds.Held());
}

} // namespace
