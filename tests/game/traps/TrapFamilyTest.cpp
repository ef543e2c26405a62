// The traps that strike by themselves: the crushing pillar's cycle, the four periodic traps, the
// reactive spikes, the bomb and the trap lever, with the hero and enemies in their volumes.

#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/save/SaveRecord.h"
#include "game/traps/Bomb.h"
#include "game/traps/ClickableTrap.h"
#include "game/traps/CrushPillarTrap.h"
#include "game/traps/PeriodicTrap.h"
#include "game/traps/SpikeTrap.h"
#include "game/traps/TrapStatus.h"
#include "tests/game/traps/TrapWorld.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using game::TrapState;
using testing_support::TrapWorld;

namespace {

class TrapFamilyTest : public TrapWorld {};

TEST_F(TrapFamilyTest, APillarHitsWhoeverIsInItsCellWhenItLandsAndWhoeverStepsInWhileItRests) {
    auto& pillar = Place<game::CrushPillarTrap>("CrushPillar");
    pillar.delayBeforeTrigger = 0;
    game::EnemyAI& enemy = Enemy(kSpot);
    HeroTo(kSpot);
    const float up = pillar.pillarTransform->transform().LocalPosition().y;

    world.Seconds(0.25); // dropping: nothing is hurt yet
    EXPECT_EQ(pillar.CurrentTrapState(), TrapState::moving);
    EXPECT_LT(pillar.pillarTransform->transform().LocalPosition().y, up);
    EXPECT_EQ(Lost(), 0);

    world.Seconds(0.35); // landed at 0.5 s: hero and enemy in the one volume are both hit once
    EXPECT_EQ(pillar.CurrentTrapState(), TrapState::armed);
    EXPECT_NEAR(pillar.pillarTransform->transform().LocalPosition().y, up - pillar.distanceToMove, 1e-4);
    EXPECT_EQ(Lost(), 10);
    EXPECT_EQ(enemy.currentHealth, kEnemyHealth - 10);
    EXPECT_EQ(Played("TrapCrush"), 1);

    world.Seconds(2); // resting on the floor hits nobody again
    EXPECT_EQ(Lost(), 10);
    HeroTo(kAway);
    HeroTo(kSpot); // but stepping in while it rests does
    EXPECT_EQ(Lost(), 20);

    world.Seconds(1.3); // it disarmed and rose at 3.5 s, and is up by 3.8 s
    EXPECT_EQ(pillar.CurrentTrapState(), TrapState::resting);
    EXPECT_NEAR(pillar.pillarTransform->transform().LocalPosition().y, up, 1e-4);
    HeroTo(kAway);
    HeroTo(kSpot);
    EXPECT_EQ(Lost(), 20);

    world.Seconds(3.5); // up for 3 s, then down again at 7.3 s
    EXPECT_EQ(Lost(), 30);
    EXPECT_EQ(enemy.currentHealth, kEnemyHealth - 20);
}

struct PeriodicCase {
    const char* templateName;
    float firstStrike; // seconds after placing, with the random start delays set to 0
    float armed;       // triggerDelay
    float rest;        // delayBetweenTrigger
    bool healsFire;
};

class PeriodicTrapTest : public TrapWorld, public ::testing::WithParamInterface<PeriodicCase> {};

TEST_P(PeriodicTrapTest, HurtsOnlyWhileArmedAndOncePerArmingAndFiresHealFireCreatures) {
    const PeriodicCase& trap = GetParam();
    HeroTo(kSpot);
    game::EnemyAI& fireCreature = Enemy(kSpot, /*fire=*/true);
    auto& periodic = Place<game::PeriodicTrap>(trap.templateName);
    if (trap.firstStrike == 0) periodic.delayBeforeTrigger = 0; // the random bound, drawn at start-up

    // Armed: the hero standing in the volume is hit as it arms, and only then.
    world.Seconds(trap.firstStrike + trap.armed / 2);
    EXPECT_EQ(periodic.CurrentTrapState(), TrapState::armed);
    EXPECT_EQ(Lost(), 10);
    EXPECT_EQ(fireCreature.currentHealth, kEnemyHealth + (trap.healsFire ? 3 : -10));

    // Resting: stepping out and in again hurts nothing.
    world.Seconds(trap.armed / 2 + trap.rest / 2);
    EXPECT_EQ(periodic.CurrentTrapState(), TrapState::resting);
    HeroTo(kAway);
    HeroTo(kSpot);
    EXPECT_EQ(Lost(), 10);

    world.Seconds(trap.rest / 2 + trap.armed / 2); // the next arming hits once more
    EXPECT_EQ(Lost(), 20);
    EXPECT_EQ(fireCreature.currentHealth, kEnemyHealth + (trap.healsFire ? 6 : -20));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PeriodicTrapTest,
                         ::testing::Values(PeriodicCase{"WallFire", 0.5f, 0.1f, 3, true},
                                           PeriodicCase{"FloorFire", 0, 1, 1, true},
                                           PeriodicCase{"FloorSpikes", 0, 1, 1, false},
                                           PeriodicCase{"Saw", 0, 1, 1, false}),
                         [](const auto& kind) { return std::string(kind.param.templateName); });

TEST_F(TrapFamilyTest, ATrapWhoseCycleIsSwitchedOffInItsDataNeverStrikes) {
    HeroTo(kSpot);
    for (const char* templateName : {"WallFire", "FloorFire", "FloorSpikes", "Saw"})
        Place<game::PeriodicTrap>(templateName).activated = false;
    auto& pillar = Place<game::CrushPillarTrap>("CrushPillar");
    pillar.activated = false;
    const Vector3 up = pillar.pillarTransform->transform().LocalPosition();
    world.Seconds(8);
    EXPECT_EQ(Lost(), 0);
    EXPECT_EQ(pillar.pillarTransform->transform().LocalPosition(), up);
    EXPECT_EQ(pillar.CurrentTrapState(), TrapState::off);
}

TEST_F(TrapFamilyTest, ReactiveSpikesStrikeOnEveryEntryAndHurtThreeTenthsOfASecondLater) {
    auto& spikes = Place<game::SpikeTrap>("SpikePlate");
    world.Frames(1);
    HeroTo(kSpot);
    EXPECT_EQ(Played("TrapSpikes"), 1);
    EXPECT_TRUE(spikes.animator->IsInState("Spikes"));
    world.Seconds(0.2);
    EXPECT_EQ(Lost(), 0);
    world.Seconds(0.15);
    EXPECT_EQ(Lost(), 10);

    HeroTo(kAway);
    HeroTo(kSpot); // no cool-down
    world.Seconds(0.35);
    EXPECT_EQ(Lost(), 20);

    game::EnemyAI& enemy = Enemy(kSpot, /*fire=*/true); // spikes hurt fire creatures too
    world.Seconds(0.4);
    EXPECT_EQ(enemy.currentHealth, kEnemyHealth - 10);
    EXPECT_EQ(Played("TrapSpikes"), 3);
}

struct BombCase {
    const char* what;
    double leaveAfter; // seconds after the touch; negative: stays
    float damage;
};

class BombTest : public TrapWorld, public ::testing::WithParamInterface<BombCase> {};

TEST_P(BombTest, TheHeroIsHurtOnlyIfStillBesideTheBombASecondAfterItExplodes) {
    auto& bomb = Place<game::Bomb>("Bomb");
    Enemy(kSpot); // enemies do not light the fuse
    world.Seconds(1);
    EXPECT_FALSE(bomb.bombActived);
    EXPECT_EQ(bomb.CurrentTrapState(), TrapState::resting);

    HeroTo(kSpot);
    EXPECT_TRUE(bomb.bombActived);
    EXPECT_EQ(Played("TrapTickTock"), 1);
    if (GetParam().leaveAfter >= 0) {
        world.Seconds(GetParam().leaveAfter);
        HeroTo(kAway);
    }
    world.Seconds(4.5 - std::max(GetParam().leaveAfter, 0.0));
    EXPECT_EQ(Lost(), GetParam().damage);
    // Gone either way: picture and volume off.
    EXPECT_FALSE(bomb.GetComponent<SpriteRenderer>()->Enabled());
    EXPECT_FALSE(bomb.GetComponent<Collider>()->Enabled());
    EXPECT_EQ(bomb.CurrentTrapState(), TrapState::off);
}

INSTANTIATE_TEST_SUITE_P(Escapes, BombTest,
                         ::testing::Values(BombCase{"LeavesInTime", 3.1, 0}, BombCase{"Stays", -1, 30},
                                           BombCase{"LeavesTooLate", 3.45, 30}),
                         [](const auto& escape) { return std::string(escape.param.what); });

TEST_F(TrapFamilyTest, ABombLitBeforeTheSaveIsGoneAfterTheLoadAndAnUnlitOneStays) {
    for (const bool lit : {true, false}) {
        auto& bomb = Place<game::Bomb>("Bomb");
        bomb.LoadState(game::SaveRecord::Of(game::Bomb::BombData{lit}));
        EXPECT_EQ(bomb.GetComponent<SpriteRenderer>()->Enabled(), !lit) << lit;
        EXPECT_EQ(bomb.GetComponent<Collider>()->Enabled(), !lit) << lit;
        EXPECT_EQ(bomb.SaveState().As<game::Bomb::BombData>()->bombActived, lit);
    }
}

TEST_F(TrapFamilyTest, TheLeverSwitchesItsTrapOffAndOnAndALoadSetsTheSavedState) {
    auto& spikes = Place<game::PeriodicTrap>("FloorSpikes");
    auto& lever = Place<game::ClickableTrap>("TrapLever", kSpot + Vector3(8, 0, 0));
    lever.Trap = &spikes.gameObject();
    world.Seconds(0.5); // the spikes strike at once and stay armed for a second

    lever.OnClick();
    EXPECT_FALSE(spikes.gameObject().ActiveSelf());
    EXPECT_FALSE(lever.trapActive);
    EXPECT_EQ(Played("Lever"), 1);
    HeroTo(kSpot);
    world.Seconds(3);
    EXPECT_EQ(Lost(), 0);
    const auto near = game::TrapsNear(world.world(), kSpot, 0);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near[0].state, TrapState::off);

    // Switched on again the floor spikes keep still: their cycle starts only once, and the volume
    // that was armed when they went off is not left armed.
    HeroTo(kAway);
    lever.OnClick();
    EXPECT_TRUE(spikes.gameObject().ActiveSelf());
    HeroTo(kSpot);
    world.Seconds(3);
    EXPECT_EQ(Lost(), 0);

    // A load applies the saved state, whatever the lever showed before.
    auto& loaded = Place<game::ClickableTrap>("TrapLever", kSpot + Vector3(8, 0, 0));
    loaded.Trap = &spikes.gameObject();
    loaded.LoadState(lever.SaveState());
    EXPECT_TRUE(spikes.gameObject().ActiveSelf());
    loaded.LoadState(game::SaveRecord::Of(game::ClickableTrap::ClickTrapData{false}));
    EXPECT_FALSE(spikes.gameObject().ActiveSelf());
    EXPECT_FALSE(loaded.trapActive);
}

// The traps near a point are told from the list of traps, not by walking every object: those of
// a level the hero has never been on (its objects inactive, never woken) too, and only those of
// this world, still alive. Two of one id come in the order of the object tree.
TEST_F(TrapFamilyTest, TheTrapsNearAPointAreEveryLiveTrapOfItsWorldWokenOrNot) {
    const auto near = [&] {
        std::vector<std::string> told;
        for (const game::TrapReport& trap : game::TrapsNear(world.world(), kSpot, 0))
            told.push_back(trap.id + ":" + game::TrapStateName(trap.state));
        return told;
    };
    GameObject& level = *world->CreateObject("Unvisited");
    level.SetActive(false);
    GameObject& first = *world->Instantiate("FloorSpikes", kSpot, Identity(), &level);
    GameObject& second = *world->Instantiate("FloorSpikes", kSpot, Identity(), &level);
    first.SetName("Spikes");
    second.SetName("Spikes");
    second.GetComponent<game::PeriodicTrap>()->SetEnabled(false); // tells it apart once woken
    world->Instantiate("FloorSpikes", kAway, Identity(), &level); // four cells away
    engine::World other(world.content());
    GameObject& elsewhere = *other.CreateObject("Elsewhere");
    elsewhere.SetActive(false);
    other.Instantiate("FloorSpikes", kSpot, Identity(), &elsewhere);
    ASSERT_FALSE(first.GetComponent<game::PeriodicTrap>()->IsActiveAndEnabled());
    EXPECT_EQ(near(), (std::vector<std::string>{"Spikes:off", "Spikes:off"}));

    level.SetActive(true); // the hero comes onto the level
    world.Seconds(0.5);    // the spikes strike at once and stay armed for a second
    EXPECT_EQ(near(), (std::vector<std::string>{"Spikes:armed", "Spikes:off"}));
    first.SetParent(nullptr);
    first.SetParent(&level); // now the second of the two
    EXPECT_EQ(near(), (std::vector<std::string>{"Spikes:off", "Spikes:armed"}));

    world->DestroyImmediate(&second);
    EXPECT_EQ(near(), (std::vector<std::string>{"Spikes:armed"}));
}

TEST_F(TrapFamilyTest, AWallFireSwitchedOnAgainStartsAFreshCycleWithItsStartDelay) {
    auto& fire = Place<game::PeriodicTrap>("WallFire");
    auto& lever = Place<game::ClickableTrap>("TrapLever", kSpot + Vector3(8, 0, 0));
    lever.Trap = &fire.gameObject();
    world.Seconds(1);
    lever.OnClick();
    HeroTo(kSpot);
    lever.OnClick();
    world.Seconds(0.4);
    EXPECT_EQ(Lost(), 0);
    world.Seconds(0.2); // 0.5 s after switching on
    EXPECT_EQ(Lost(), 10);
}

} // namespace
