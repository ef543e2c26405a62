// The compass strip scrolls with the hero's heading; the HUD hides while looking around.

#include "engine/ui/RawImage.h"
#include "game/flow/HideUI.h"
#include "game/hero/CardinalPoints.h"
#include "tests/game/support/GameWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::GameWorld;

namespace {

// Small scenes check the HUD parts that follow the hero's view: a strip whose texture offset is
// the heading divided by 360, and a panel moved out of sight and back by its height. Both
// components are reached through static instances, so the compass also has to settle which of two
// copies stays.
TEST(Compass, TheStripIsOffsetByTheHeadingsShareOfAFullTurn) {
    GameWorld world;
    ASSERT_TRUE(world.Load("Compass", R"({"objects": [
        {"name": "Compass", "id": "c", "components": [{"type": "RawImage"}, {"type": "CardinalPoints", "compass": {"ref": "c"}}]},
        {"name": "Walker"}]})"));
    Transform& walker = world->Find("Walker")->transform();
    // A quarter turn gives 90 / 360 = 0.25 and three quarters give 0.75.
    for (const float heading : {0.0f, 90.0f, 270.0f}) {
        walker.SetEulerAngles({0, heading, 0});
        // The heading comes from the transform passed in, so a bare object can stand in for the
        // hero.
        game::CardinalPoints::Instance->NewDirection(walker);
        EXPECT_NEAR(world->Find("Compass")->GetComponent<RawImage>()->uvRect.x, heading / 360, 1e-5)
            << heading;
    }
}

TEST(Compass, ASecondCompassRemovesItself) {
    GameWorld world;
    ASSERT_TRUE(world.Load("Two", R"({"objects": [
        {"name": "First", "components": [{"type": "CardinalPoints"}]},
        {"name": "Second", "components": [{"type": "CardinalPoints"}]}]})"));
    // The second copy is already gone when the load returns, without a frame being run here, and
    // the instance still belongs to the first.
    EXPECT_EQ(world->Find("Second"), nullptr);
    EXPECT_EQ(&game::CardinalPoints::Instance->gameObject(), world->Find("First"));
}

TEST(HideUI, ThePanelGoes2000UnitsUpAndComesBack) {
    GameWorld world;
    ASSERT_TRUE(world.Load("Hud", R"({"objects": [
        {"name": "Panel", "id": "p", "position": [10, 20, 0]},
        {"name": "Hider", "components": [{"type": "HideUI", "userInterface": {"ref": "p"}}]}]})"));
    world.Frames(1);
    game::HideUI::Instance->HideUIPanel(true);
    // Only y changes, 20 + 2000 = 2020; showing the panel again must restore the starting position
    // exactly.
    EXPECT_EQ(world->Find("Panel")->transform().LocalPosition(), Vector3(10, 2020, 0));
    game::HideUI::Instance->HideUIPanel(false);
    EXPECT_EQ(world->Find("Panel")->transform().LocalPosition(), Vector3(10, 20, 0));
}

} // namespace
