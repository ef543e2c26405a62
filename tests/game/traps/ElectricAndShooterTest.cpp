// Electric barriers (shock, flicker, switch-off) and the shooting walls with their projectiles,
// against the hero, enemies of each element and anything else that moves.

#include "game/save/SaveRecord.h"
#include "game/traps/ElectricField.h"
#include "game/traps/ElectricPuzzle.h"
#include "game/traps/ElectricRandom.h"
#include "game/traps/TrapProjectile.h"
#include "game/traps/WallProjectileTrap.h"
#include "game/traps/WallProjectileTrapMulti.h"
#include "tests/game/traps/TrapWorld.h"

using namespace engine;
using game::TrapState;
using testing_support::TrapWorld;

namespace {

class ElectricAndShooterTest : public TrapWorld {
protected:
    // TimesPlayed matches clips by prefix, and the subtraction relies on the same rule here: a
    // count of "TrapDart" takes in the "TrapDartHit" sounds, so taking those away leaves the
    // launches.
    int Shots() const { return Played("TrapDart") - Played("TrapDartHit"); }
    int Projectiles() { return static_cast<int>(world->FindObjectsOfType<game::TrapProjectile>().size()); }
};

// The hero stays in the field throughout, so every later buzz has to come from a creature. The two
// creatures differ in the air flag alone, which turns a loss of 10 into a gain of 3.
TEST_F(ElectricAndShooterTest, AFieldShocksEachEntryOnceAndHealsAirCreaturesInsteadOfHurtingThem) {
    Place<game::ElectricField>("ElectricField");
    HeroTo(kSpot);
    EXPECT_EQ(Lost(), 10); // at once, with the buzz
    EXPECT_EQ(Played("Buzz"), 1);
    world.Seconds(2); // standing in it does not repeat the shock
    EXPECT_EQ(Lost(), 10);

    game::EnemyAI& bat = Enemy(kSpot, /*fire=*/false, /*air=*/true);
    game::EnemyAI& rat = Enemy(kSpot);
    world.Seconds(0.25);
    // One buzz from the hero's entry and one for each creature. At 0.25 s the buzzes are out but
    // the health is untouched; the next 0.1 s carries the clock to 0.35 s, past the delayed shock.
    EXPECT_EQ(Played("Buzz"), 3);
    EXPECT_EQ(rat.currentHealth, kEnemyHealth); // the enemy's shock lands 0.3 s after its buzz
    world.Seconds(0.1);
    EXPECT_EQ(bat.currentHealth, kEnemyHealth + 3);
    EXPECT_EQ(rat.currentHealth, kEnemyHealth - 10);
}

// The crate is placed away and then moved onto the plate, one cell south of the barrier, so the
// switch-off comes from an entry. The hero then stands where the field was and must lose nothing.
TEST_F(ElectricAndShooterTest, ABarrierSwitchedOffByAnythingOnItsPlateStaysOffAcrossALoad) {
    auto& barrier = Place<game::ElectricPuzzle>("ElectricBarrier");
    GameObject& field = *barrier.Trap;
    EXPECT_TRUE(field.ActiveSelf());
    GameObject* crate = world->Instantiate("TestCrate", kAway, Identity()); // neither hero nor enemy
    MoveTo(*crate, kSpot + Vector3(0, 0, -4));
    EXPECT_FALSE(field.ActiveSelf());
    EXPECT_FALSE(barrier.trapActive);
    EXPECT_TRUE(barrier.trigger);
    HeroTo(kSpot);
    EXPECT_EQ(Lost(), 0);

    const game::SaveRecord saved = barrier.SaveState();
    // A second barrier, far from the crate, has had nothing on its plate, so its field can be off
    // only because of the loaded record.
    auto& loaded = Place<game::ElectricPuzzle>("ElectricBarrier", kSpot + Vector3(40, 0, 0));
    loaded.LoadState(saved);
    EXPECT_FALSE(loaded.Trap->ActiveSelf());
}

TEST_F(ElectricAndShooterTest, AFlickeringBarrierGoesOffFirstThenOnInPhasesOfHalfASecondToTwoAndAHalf) {
    auto& flicker = Place<game::ElectricRandom>("ElectricFlicker");
    world.Frames(1);
    // Holds the state seen at the start and then one entry per change, so entries alternate by
    // construction and even indexes mean on. switchedAt has no time for the starting state and is
    // one entry shorter.
    std::vector<bool> shown{flicker.Electric->ActiveSelf()};
    std::vector<double> switchedAt;
    for (double t = 0; t < 12; t += testing_support::kFrame) {
        world.Frames(1);
        if (flicker.Electric->ActiveSelf() != shown.back()) {
            shown.push_back(flicker.Electric->ActiveSelf());
            switchedAt.push_back(t);
        }
    }
    // Even with the longest phases, switches at 2.5, 5, 7.5 and 10 s fit into the 12 s and give
    // five entries with the starting one.
    ASSERT_GE(shown.size(), 5u);
    EXPECT_EQ(shown[0], true);
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], i % 2 == 0) << "switch " << i;
    // Measures from switch to switch, leaving out the phase already running when sampling began.
    // Sampling happens once a frame, so a measured phase may be off by a frame either way.
    for (std::size_t i = 1; i < switchedAt.size(); ++i) {
        EXPECT_GE(switchedAt[i] - switchedAt[i - 1], 0.5 - testing_support::kFrame);
        EXPECT_LE(switchedAt[i] - switchedAt[i - 1], 2.5 + testing_support::kFrame);
    }
}

// A projectile fired at the spot from two cells south, flying north.
struct TargetCase {
    // Becomes the end of the test's name, so it must be unique in the suite and made of letters,
    // digits or underscores.
    const char* what;
    bool fireEnemy;
    int enemyHealth; // after the hit
};

class ProjectileTest : public ElectricAndShooterTest, public ::testing::WithParamInterface<TargetCase> {};

// The dart has to pass the crate halfway before it reaches the enemy. Since a burst lasts 0.3 s,
// finding one at 0.8 s also shows that the hit came late in that time, and by 1.2 s it must be
// gone.
TEST_P(ProjectileTest, AProjectileHurtsTheEnemyItMeetsHealsAFireCreatureAndBurstsThere) {
    game::EnemyAI& enemy = Enemy(kSpot, GetParam().fireEnemy);
    world->Instantiate("TestCrate", kSpot + Vector3(0, 0, -4), Identity()); // untagged: passed through
    world->Instantiate("TrapDart", kSpot + Vector3(0, 0, -8), Identity());
    world.Seconds(0.8);
    EXPECT_EQ(enemy.currentHealth, GetParam().enemyHealth);
    EXPECT_EQ(Played("TrapDartHit"), 1);
    EXPECT_EQ(world->FindObjectsOfType<game::TrapProjectile>().size(), 0u);
    EXPECT_NE(world->Find("TrapDartBurst(Clone)"), nullptr);
    world.Seconds(0.4); // the burst lasts 0.3 s
    EXPECT_EQ(world->Find("TrapDartBurst(Clone)"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Enemies, ProjectileTest,
                         ::testing::Values(TargetCase{"Ground", false, TrapWorld::kEnemyHealth - 20},
                                           TargetCase{"Fire", true, TrapWorld::kEnemyHealth + 3}),
                         [](const auto& target) { return std::string(target.param.what); });

TEST_F(ElectricAndShooterTest, AProjectileHurtsTheHeroBurstsOnAWallAndExpiresInFlight) {
    HeroTo(kSpot);
    world->Instantiate("TrapDart", kSpot + Vector3(0, 0, -8), Identity());
    world.Seconds(1);
    EXPECT_EQ(Lost(), 20);

    // A lane two cells east of the hero, so this dart meets the wall and not him. The hit count of
    // 2 includes the earlier hit on the hero.
    world->Instantiate("Wall", kSpot + Vector3(8, 0, 8), Identity());
    world->Instantiate("TrapDart", kSpot + Vector3(8, 0, 0), Identity());
    world.Seconds(1);
    EXPECT_EQ(Projectiles(), 0);
    EXPECT_EQ(Played("TrapDartHit"), 2);

    world->Instantiate("TrapDart", kSpot + Vector3(-8, 0, 0), Identity()); // nothing in its way
    // Brackets the lifetime: still flying after 9.5 s, gone after 10.1 s.
    world.Seconds(9.5);
    EXPECT_EQ(Projectiles(), 1);
    world.Seconds(0.6);
    EXPECT_EQ(Projectiles(), 0);
}

// Shots() runs on through the whole test: three from the clever enemy's burst, then three from the
// hero's. Shots fall about 0.5, 2.5 and 4.5 s after an entry, and the checks sit between those
// times.
TEST_F(ElectricAndShooterTest, ABurstIsThreeShotsTwoSecondsApartSetOffByTheHeroOrAnEnemyWithIQ) {
    auto& shooter = Place<game::WallProjectileTrap>("WallShooter");
    const Vector3 inRange = kSpot + Vector3(0, 0, -8); // the volume, two cells down the corridor
    const Vector3 aside = kSpot + Vector3(8, 0, -8);

    game::EnemyAI& dull = Enemy(inRange);
    world.Seconds(1);
    EXPECT_EQ(Shots(), 0);
    MoveTo(dull.gameObject(), aside);

    game::EnemyAI& clever = Enemy(aside, false, false, /*IQ=*/true);
    MoveTo(clever.gameObject(), inRange);
    // Leaving at once does not cancel the burst: the trap stays armed and still fires all three
    // shots.
    MoveTo(clever.gameObject(), aside);
    EXPECT_EQ(shooter.CurrentTrapState(), TrapState::armed);
    world.Seconds(0.5);
    EXPECT_EQ(Shots(), 1); // half a second after the entry
    world.Seconds(6);
    EXPECT_EQ(Shots(), 3);
    EXPECT_EQ(shooter.CurrentTrapState(), TrapState::resting);

    HeroTo(inRange);
    world.Seconds(0.5);
    HeroTo(kAway);
    // Had this entry begun a burst of its own, its first shot would have come half a second later
    // and made the count 5 at the next check.
    HeroTo(inRange); // an entry during the burst starts nothing
    world.Seconds(1.5);
    EXPECT_EQ(Shots(), 4);
    world.Seconds(2);
    EXPECT_EQ(Shots(), 5);
    world.Seconds(2.5);
    EXPECT_EQ(Shots(), 6);
    // Three darts of 20 each, as he stands in their path.
    EXPECT_EQ(Lost(), 60);
}

class ShooterMultiTest : public TrapWorld {
protected:
    // The base set-up must run first, because Place needs the world ready. The tests read the
    // interval from the trap itself, since it may lie anywhere from 1.5 to 2.5 s.
    void SetUp() override {
        TrapWorld::SetUp();
        shooter = &Place<game::WallProjectileTrapMulti>("WallShooterMulti");
        world.Frames(1);
    }
    // Shots fired in the next `seconds`.
    int ShotsIn(double seconds) {
        auto shots = [this] { return Played("TrapDart") - Played("TrapDartHit"); };
        const int before = shots();
        // Advances the world's clock, so successive calls measure adjoining stretches of time.
        world.Seconds(seconds);
        return shots() - before;
    }
    double Delay() const { return shooter->Delay; }

    game::WallProjectileTrapMulti* shooter = nullptr;
    const Vector3 startVolume = kSpot + Vector3(0, 0, -4);
    const Vector3 stopVolume = kSpot + Vector3(0, 0, -8);
};

TEST_F(ShooterMultiTest, FiresAtOneRhythmFromTheStartVolumeUntilTheStopVolume) {
    EXPECT_GE(Delay(), 1.5);
    EXPECT_LE(Delay(), 2.5);
    HeroTo(startVolume);
    EXPECT_TRUE(shooter->ProjectileActive);
    // The first shot comes a quarter interval after the entry. With a Delay of 2 s that is 0.5 s,
    // and the window closes at 0.55 s.
    EXPECT_EQ(ShotsIn(Delay() * 0.25 + 0.05), 1);
    HeroTo(kSpot + Vector3(4, 0, -4));
    HeroTo(startVolume); // a second entry while firing starts no second loop
    // With a Delay of 2 s the next shots fall near 2.5, 4.5 and 6.5 s; a second loop would add
    // more.
    EXPECT_EQ(ShotsIn(Delay() * 3), 3);

    HeroTo(stopVolume);
    EXPECT_FALSE(shooter->ProjectileActive);
    EXPECT_EQ(ShotsIn(Delay() * 3), 0);
}

TEST_F(ShooterMultiTest, WalkingFarAwayStopsItAndComingBackDoesNotRestartIt) {
    HeroTo(startVolume);
    HeroTo(kSpot + Vector3(0, 0, -33)); // farther than 32 units
    EXPECT_FALSE(shooter->ProjectileActive);
    // Outside both volumes, so neither one can affect the result.
    HeroTo(kSpot + Vector3(4, 0, -8)); // near again, beside the start volume
    EXPECT_EQ(ShotsIn(Delay() * 3), 0);
    EXPECT_EQ(shooter->CurrentTrapState(), TrapState::resting);
}

TEST_F(ShooterMultiTest, ALoadedFiringTrapResumesAfterAQuarterInterval) {
    // Near enough not to trip the distance limit, yet off the start volume, so the firing can come
    // only from the loaded record.
    HeroTo(kSpot + Vector3(4, 0, -8));
    shooter->LoadState(game::SaveRecord::Of(game::WallProjectileTrapMulti::TrapData{true}));
    EXPECT_EQ(ShotsIn(Delay() * 0.25 - 0.05), 0);
    EXPECT_EQ(ShotsIn(0.1), 1);
    EXPECT_TRUE(shooter->SaveState().As<game::WallProjectileTrapMulti::TrapData>()->ProjectileActive);
}

} // namespace
