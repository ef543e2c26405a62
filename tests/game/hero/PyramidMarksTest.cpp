// The pyramid devices in the Dungeon: every level with a pair of marks uses the same two tags, so
// a device sends the hero to the other pyramid's mark of the level he stands on, whichever level
// the scene happens to list last.

#include "game/hero/GridCrawlerController.h"
#include "game/hero/PyramidTeleport.h"
#include "tests/game/support/GameWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using game::GridCrawlerController;
using testing_support::GameWorld;

namespace {

TEST(PyramidMarks, ADeviceSendsTheHeroToTheMarkOfHisOwnLevel) {
    struct Case {
        const char* level;
        bool golden; // Pyramid1, to the "Pyramid2" mark; else Pyramid2, to the "Pyramid1" mark
    };
    const Case cases[] = {{"Gallery", true}, {"Gallery", false}, {"Level 9", true}, {"Level 9", false}};
    GameWorld world;
    ASSERT_TRUE(world->LoadSceneNow("Dungeon"));
    world.Seconds(2.5); // the opening fade is over
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << (c.golden ? ", golden pyramid" : ", shadow pyramid"));
        const std::string level = c.level;
        const GameObject* from = world->Find(level + (c.golden ? "/PyramidMark1" : "/PyramidMark2"));
        const GameObject* to = world->Find(level + (c.golden ? "/PyramidMark2" : "/PyramidMark1"));
        ASSERT_TRUE(from && to);
        GridCrawlerController& hero = *GridCrawlerController::Instance;
        hero.TeleportTo(from->transform().Position(), 0);
        world.Frames(2);
        if (c.golden)
            game::Pyramid1::Instance->test();
        else
            game::Pyramid2::Instance->test();
        world.Seconds(0.6);
        EXPECT_NEAR(hero.transform().Position().x, to->transform().Position().x, 1e-3);
        EXPECT_NEAR(hero.transform().Position().z, to->transform().Position().z, 1e-3);
    }
}

TEST(PyramidMarks, OnALevelWithoutMarksADeviceLeavesTheHeroWhereHeStands) {
    GameWorld world;
    ASSERT_TRUE(world->LoadSceneNow("Dungeon"));
    world.Seconds(2.5);
    GridCrawlerController& hero = *GridCrawlerController::Instance;
    const Vector3 glade = hero.transform().Position(); // the forest's start
    game::Pyramid1::Instance->test();
    game::Pyramid2::Instance->test();
    world.Seconds(0.6);
    EXPECT_EQ(hero.transform().Position(), glade);
    EXPECT_EQ(GridCrawlerController::moveState, GridCrawlerController::moveStateIdle);
}

} // namespace
