// The hero's condition through a real save of the dungeon: experience, level, the health record
// and the spent volumes of level 1 come back, and the level is recomputed from the experience.

#include "engine/physics/Collider.h"
#include "game/condition/HealthSystem.h"
#include "game/condition/XPSystem.h"
#include "game/condition/XPTrigger.h"
#include "game/save/SaveLoadSystem.h"
#include "tests/game/support/GameWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using game::HealthSystem;
using game::XPSystem;
using testing_support::GameWorld;

namespace {

// The experience volume in cell 26,7 of level 1, worth 10.
constexpr Vector3 kBonusCell{32, 0, 44};

game::XPTrigger* BonusVolume(World& world) {
    for (game::XPTrigger* volume : world.FindObjectsOfType<game::XPTrigger>())
        if (glm::distance(volume->transform().Position(), kBonusCell) < 0.1f) return volume;
    return nullptr;
}

TEST(DungeonSave, ExperienceHealthAndSpentVolumesComeBackAfterALoad) {
    GameWorld world;
    ASSERT_TRUE(world->LoadSceneNow("Dungeon"));
    world.Frames(1);
    XPSystem::Instance->GainExp(300);
    HealthSystem::Instance->UpdateSecrets(2);
    world->FindWithTag("Hero")->transform().SetPosition(kBonusCell);
    world.Frames(3);
    ASSERT_NE(BonusVolume(world.world()), nullptr);
    ASSERT_TRUE(BonusVolume(world.world())->triggered);
    ASSERT_EQ(XPSystem::Instance->TotalExp, 310);
    game::SaveLoadSystem::SaveNew(world.world());

    ASSERT_TRUE(world->LoadSceneNow("Dungeon"));
    game::SaveLoadSystem::Load(world.world());
    world.Frames(1);
    EXPECT_EQ(XPSystem::Instance->TotalExp, 310);
    EXPECT_EQ(XPSystem::Instance->Level, 3);
    EXPECT_EQ(XPSystem::Instance->LevelUpCheck, 3);
    EXPECT_EQ(HealthSystem::Instance->maxHitPoint, 32);
    EXPECT_EQ(HealthSystem::Instance->secretsTotal, 2);
    game::XPTrigger* bonus = BonusVolume(world.world());
    ASSERT_NE(bonus, nullptr);
    EXPECT_TRUE(bonus->triggered);
    EXPECT_FALSE(bonus->GetComponent<Collider>()->Enabled());
}

} // namespace
