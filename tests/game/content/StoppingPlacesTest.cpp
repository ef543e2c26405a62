// Where a level makes the hero stop (to take a thing on the way and put it on), its traps do not
// fire at him unseen. The forge's shooting hall: the cell beside the frost staff lies out of the
// east launcher's line, while the launcher still fires at whoever walks through its own cell.

#include "game/condition/HealthSystem.h"
#include "game/hero/GridCrawlerController.h"
#include "game/level/LevelCells.h"
#include "tests/game/support/DungeonWorld.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Stop {
    const char* where;
    int column, row; // level 6's cell
    bool hurt;       // whether standing there for a whole burst hurts
};

TEST(StoppingPlaces, TheCellBesideTheFrostStaffIsOutOfTheShootingHallsLine) {
    const Stop stops[] = {
        {"beside the frost staff, taking it", 11, 10, false},
        {"under the east launcher", 10, 10, true},
    };
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.where);
        testing_support::DungeonWorld forge{"level6"};
        const game::LevelCells* level = nullptr;
        for (const game::LevelCells* cells : forge->FindObjectsOfType<game::LevelCells>())
            if (cells->LevelKey() == "level6") level = cells;
        ASSERT_NE(level, nullptr);
        game::HealthSystem& health = *game::HealthSystem::Instance;
        health.Regenerate = false;
        health.maxHitPoint = health.hitPoint = 50;
        // Facing the staff at the hall's east end, as he stands to take it.
        game::GridCrawlerController::Instance->TeleportTo(level->CellCentre(stop.column, stop.row), 90);
        forge.Seconds(6); // a burst is three darts two seconds apart
        EXPECT_EQ(health.hitPoint < 50, stop.hurt) << health.hitPoint;
    }
}

} // namespace
