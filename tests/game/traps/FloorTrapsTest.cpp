// Hatches, the pit and the lava below them, and pressure plates: the fall with and without a rope
// and with god mode, burning and the lava protection, the shared lava flag, immortality, the
// plate's jolt, and when each hatch closes.

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/inventory/InventorySlot.h"
#include "game/messages/HeroText.h"
#include "game/spells/HeroCastSpell.h"
#include "game/traps/HatchHoleTrap.h"
#include "game/traps/HatchLavaTrap.h"
#include "game/traps/HatchTrap.h"
#include "game/traps/PressurePlate.h"
#include "tests/game/traps/TrapWorld.h"

using namespace engine;
using testing_support::TrapWorld;

namespace {

constexpr int kLavaWalkers = 84;
constexpr int kFeetSlot = 5;

class FloorTrapsTest : public TrapWorld {
protected:
    Vector3 CameraAngles() { return Camera::Main(world.world())->transform().EulerAngles(); }
    bool Frozen() { return Manager().freezePlayerInput(); }
    std::string Message() {
        const Text* text = game::HeroText::Instance ? game::HeroText::Instance->heroText.Get() : nullptr;
        return text ? text->text : std::string();
    }
};

struct FallCase {
    const char* what;
    bool rope;
    bool godMode;
    float hitPoints; // before the fall
    float after;     // hit points 0.4 s after landing
    const char* message;
};

class PitFallTest : public FloorTrapsTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(PitFallTest, TheHeroFallsToTheLowerPointWithInputFrozenAndIsHurtUnlessHeHasARope) {
    const FallCase& fall = GetParam();
    auto& pit = Place<game::HatchHoleTrap>("PitHatch");
    const Vector3 bottom = kSpot + Vector3(0, 0, -40);
    pit.Target = world->CreateObject("Pit Bottom");
    pit.Target->transform().SetPosition(bottom);
    if (fall.rope) {
        ASSERT_TRUE(Inventory().PickupItem(game::HatchHoleTrap::kRopeItem));
    }
    Manager().godMode = fall.godMode;
    Health().maxHitPoint = Health().hitPoint = fall.hitPoints;
    world.Frames(1);
    const Vector3 view = CameraAngles();

    HeroTo(kSpot); // the hatch opens and the pit below sees the hero
    EXPECT_TRUE(Frozen());
    world.Seconds(0.2); // the view has tipped 20 degrees down
    EXPECT_NEAR(CameraAngles().x, view.x + 20, 0.01);
    world.Seconds(0.95);
    EXPECT_EQ(hero->transform().Position(), kSpot);
    world.Seconds(0.1); // a second of darkness later he stands on the lower point, free again
    EXPECT_EQ(hero->transform().Position(), bottom);
    EXPECT_FALSE(Frozen());
    EXPECT_NEAR(CameraAngles().x, view.x, 0.01);
    EXPECT_EQ(Played("WallBump"), 1);

    world.Seconds(0.4);
    EXPECT_EQ(Health().hitPoint, fall.after);
    EXPECT_FALSE(Health().HeroDead);
    world.Seconds(0.7);
    EXPECT_EQ(Message(), fall.message);
    Manager().godMode = false;
}

INSTANTIATE_TEST_SUITE_P(Falls, PitFallTest,
                         ::testing::Values(FallCase{"WithoutRope", false, false, 100, 80, ""},
                                           FallCase{"WithRope", true, false, 100, 100,
                                                    "You use the rope and climb down the pit"},
                                           FallCase{"GodModeAtTwentyHitPoints", false, true, 20, 20, ""}),
                         [](const auto& fall) { return std::string(fall.param.what); });

TEST_F(FloorTrapsTest, LavaBurnsEveryThreeTenthsOfASecondUntilTheHeroStepsOut) {
    auto& lava = Place<game::HatchLavaTrap>("LavaHatch");
    HeroTo(kSpot);
    EXPECT_TRUE(lava.Lava);
    world.Seconds(0.25);
    EXPECT_EQ(Lost(), 0);
    world.Seconds(0.1);
    EXPECT_EQ(Lost(), 10);
    world.Seconds(0.6);
    EXPECT_EQ(Lost(), 30);
    HeroTo(kAway);
    EXPECT_FALSE(lava.Lava);
    world.Seconds(0.3); // the pass under way when he stepped out completes
    world.Seconds(2);
    EXPECT_EQ(Lost(), 40);
}

TEST_F(FloorTrapsTest, LavaOnlyFizzesEverySecondUnderAHeroWearingTheLavaWalkers) {
    Inventory().RestoreItem(kLavaWalkers, *Inventory().inventorySlots[kFeetSlot]);
    Place<game::HatchLavaTrap>("LavaHatch");
    HeroTo(kSpot);
    world.Seconds(3.05);
    EXPECT_EQ(Lost(), 0);
    EXPECT_EQ(Played("Fizz"), 3);
}

TEST_F(FloorTrapsTest, AnEnemyLeavingTheLavaEndsTheHeroBurnToo) {
    auto& lava = Place<game::HatchLavaTrap>("LavaHatch");
    game::EnemyAI& fireCreature = Enemy(kSpot, /*fire=*/true);
    world.Frames(2);
    HeroTo(kSpot);
    world.Seconds(0.65);
    EXPECT_EQ(Lost(), 20);
    EXPECT_GT(fireCreature.currentHealth, kEnemyHealth); // healed by 3 a pass
    MoveTo(fireCreature.gameObject(), kAway);
    EXPECT_FALSE(lava.Lava);
    world.Seconds(2);
    EXPECT_LE(Lost(), 30); // at most the pass under way
    EXPECT_EQ(hero->transform().Position(), kSpot);
}

TEST_F(FloorTrapsTest, AnImmortalHeroSurvivesStandingInLavaUntilTheSpellRunsOut) {
    ASSERT_TRUE(game::HeroCastSpell::Instance);
    game::HeroCastSpell::Instance->Imortal(5);
    Health().maxHitPoint = Health().hitPoint = 20;
    Place<game::HatchLavaTrap>("LavaHatch");
    HeroTo(kSpot);
    world.Seconds(4.4); // between two burns: each is healed away in the frame after it
    EXPECT_FALSE(Health().HeroDead);
    EXPECT_EQ(Health().hitPoint, 20);
    EXPECT_GE(Played("HeroHurt"), 13);

    world.Seconds(1); // the spell has run out: the lava burns again
    EXPECT_LT(Health().hitPoint, 20);
}

TEST_F(FloorTrapsTest, APressurePlateClicksAndJoltsTheViewWithInputFrozenForIt) {
    Place<game::PressurePlate>("PressurePlate");
    world.Frames(1);
    const Vector3 view = CameraAngles();
    Enemy(kSpot); // an enemy only clicks it
    world.Frames(2);
    EXPECT_EQ(Played("PressurePlate"), 1);
    EXPECT_FALSE(Frozen());
    EXPECT_EQ(CameraAngles(), view);

    HeroTo(kSpot);
    EXPECT_EQ(Played("PressurePlate"), 2);
    EXPECT_TRUE(Frozen());
    world.Seconds(0.18);
    EXPECT_NEAR(CameraAngles().x, view.x + 2, 0.01);
    world.Seconds(0.18);
    EXPECT_TRUE(Frozen());
    world.Seconds(0.06);
    EXPECT_FALSE(Frozen());
    EXPECT_NEAR(CameraAngles().x, view.x, 0.01);
    EXPECT_EQ(Lost(), 0);
}

TEST_F(FloorTrapsTest, AHatchClosesAsSoonAsTheHeroLeavesAndAPlatedOneWaitsForHimButNotForEnemies) {
    auto& hatch = Place<game::HatchTrap>("PitHatch");
    auto& plated = Place<game::HatchTrapPressurePlate>("LavaHatch", kSpot + Vector3(40, 0, 0));
    hatch.trapCollider->gameObject().SetActive(false); // the pit below would drop the hero away
    world.Frames(1);

    HeroTo(kSpot);
    EXPECT_TRUE(hatch.open);
    EXPECT_TRUE(hatch.animator->IsInState("HatchOpen"));
    HeroTo(kAway);
    EXPECT_FALSE(hatch.open);
    EXPECT_FALSE(hatch.trapCollider->Enabled());
    EXPECT_EQ(Played("TrapHatchOpen"), 1);
    EXPECT_EQ(Played("TrapHatchClose"), 1);

    const Vector3 platedCell = kSpot + Vector3(40, 0, 0);
    HeroTo(platedCell);
    EXPECT_TRUE(plated.trapCollider->Enabled());
    HeroTo(platedCell + Vector3(0, 0, 16));
    world.Seconds(0.2);
    EXPECT_TRUE(plated.open);
    world.Seconds(0.15);
    EXPECT_FALSE(plated.open);

    game::EnemyAI& enemy = Enemy(platedCell);
    world.Frames(2);
    EXPECT_TRUE(plated.open);
    MoveTo(enemy.gameObject(), platedCell + Vector3(0, 0, -16));
    EXPECT_FALSE(plated.open);
}

} // namespace
