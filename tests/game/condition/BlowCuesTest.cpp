// What a fight tells the player beyond the hurt flash: the edge of the view facing a blow lights
// red for half a second, walking into an enemy sounds unlike walking into a wall, and the flash
// itself is drawn at half strength unless the player turns the soft flash off.

#include "engine/services/SettingsStore.h"
#include "game/condition/BlowEdges.h"
#include "game/condition/HealthSystem.h"
#include "game/flow/EasyFader.h"
#include "game/hero/GridCrawlerController.h"
#include "tests/game/support/GameWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using game::BlowEdges;
using testing_support::GameWorld;

namespace {

using Side = BlowEdges::Side;

constexpr Vector3 kNorth{0, 0, 1}, kEast{1, 0, 0}, kSouth{0, 0, -1}, kWest{-1, 0, 0};

TEST(BlowEdges, ABlowLightsTheSideOfTheViewItCameFrom) {
    const struct {
        Vector3 facing, toSource;
        Side side;
    } cases[] = {
        {kNorth, kNorth, Side::front}, {kNorth, kEast, Side::right},  {kNorth, kSouth, Side::behind},
        {kNorth, kWest, Side::left},   {kEast, kSouth, Side::right},  {kEast, kNorth, Side::left},
        {kEast, kWest, Side::behind},  {kSouth, kEast, Side::left},   {kWest, kNorth, Side::right},
        {kNorth, {3, 0, 1}, Side::right}, // the nearer axis wins
        {kNorth, {1, 0, -1}, Side::behind}, // a tie goes to front or behind
        {kNorth, {0, 5, 0.1f}, Side::front}, // from above: only the level part counts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << ToText(c.facing) << " " << ToText(c.toSource));
        EXPECT_EQ(BlowEdges::SideOf(c.facing, c.toSource), c.side);
    }
}

class BlowCuesTest : public ::testing::Test {
protected:
    void Start() {
        ASSERT_TRUE(world->LoadSceneNow("Dungeon"));
        world.Frames(2);
        ASSERT_TRUE(BlowEdges::Instance);
    }
    game::GridCrawlerController& Hero() { return *game::GridCrawlerController::Instance; }
    game::HealthSystem& Health() { return *game::HealthSystem::Instance; }
    std::vector<Side> LitSides() const {
        std::vector<Side> lit;
        for (Side side : {Side::front, Side::right, Side::behind, Side::left})
            if (BlowEdges::Instance->Lit(side)) lit.push_back(side);
        return lit;
    }

    GameWorld world;
};

// A rat of the enemies' gallery comes up on the hero's right while he looks north, and bites.
TEST_F(BlowCuesTest, ARatBitingFromTheSideLightsThatEdgeForHalfASecond) {
    Start();
    world->ReseedDice(1);
    Hero().TeleportTo({-340, 0, -232}, 0.0f);
    world.Frames(2);
    Health().maxHitPoint = Health().hitPoint = 1000; // bites must not kill
    const float before = Health().hitPoint;
    for (int frame = 0; frame < 60 * 20 && Health().hitPoint == before; ++frame)
        world.Frames(1);
    ASSERT_LT(Health().hitPoint, before) << "the rat never bit";
    EXPECT_EQ(LitSides(), std::vector<Side>{Side::right});
    world.Seconds(0.45);
    EXPECT_TRUE(BlowEdges::Instance->Lit(Side::right));
    world.Seconds(0.1);
    EXPECT_FALSE(BlowEdges::Instance->Lit(Side::right));
}

// Bumping into the rat sounds like a body; bumping into a wall like a wall.
TEST_F(BlowCuesTest, AStepBlockedByAnEnemySoundsUnlikeOneBlockedByAWall) {
    Start();
    world->ReseedDice(1);
    Hero().TeleportTo({-340, 0, -232}, 90.0f);
    world.Seconds(2); // the rat has come up ahead
    const struct {
        float heading;
        const char* sound;
    } cases[] = {{90, "EnemyBump"}, {270, "WallBump"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sound);
        Hero().TeleportTo({-340, 0, -232}, c.heading);
        world.Frames(1);
        world.Sounds().Clear();
        world.Input().PressKey("s");
        world.Frames(1);
        world.Input().ReleaseKey("s");
        world.Frames(20);
        EXPECT_EQ(world.TimesPlayed(c.sound), 1);
        EXPECT_EQ(world.TimesPlayed("WallBump") + world.TimesPlayed("EnemyBump"), 1);
    }
}

TEST_F(BlowCuesTest, TheSoftFlashOptionDrawsTheHurtFlashAtHalfStrength) {
    for (const int soft : {1, 0}) {
        SCOPED_TRACE(soft);
        world->System<SettingsStore>().SetInt("SoftFlash", soft);
        Start();
        Health().TakeDamage(1);
        ASSERT_TRUE(game::EasyFader::instance);
        EXPECT_FLOAT_EQ(game::EasyFader::instance->uicolor.w, soft ? 0.5f : 1.0f);
        world.Seconds(1);
    }
}

} // namespace
