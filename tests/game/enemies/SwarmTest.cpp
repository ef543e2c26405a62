// A swarm: its sprites appear at once or one after another, fly within their disc in the centre's
// x-y plane, and face the way they fly.

#include "game/enemies/Swarm.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/game/enemies/EnemyWorld.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

class SwarmArena : public EnemyWorld {
public:
    SwarmArena() {
        content().AddTemplate("TestFly", R"({"name": "Fly", "components": [{"type": "SpriteRenderer"}]})");
    }
    bool LoadSwarm(const std::string& fields) {
        return LoadArena(fmt::format(R"({{"name": "Swarm", "position": [0, 2, 20], "components": [
            {{"type": "Swarm", "SwarmPrefab": "TestFly", "SwarmAmount": 12, "MaxRadius": 2{}}}]}})",
                                     fields));
    }
    std::size_t Sprites() { return world().Find("Swarm")->ChildCount(); }
};

TEST(Swarm, SpritesAppearAtOnceOrOneAfterAnother) {
    SwarmArena atOnce;
    ASSERT_TRUE(atOnce.LoadSwarm(R"(, "InitiateWithDelay": false)"));
    EXPECT_EQ(atOnce.Sprites(), 12u);

    SwarmArena delayed;
    ASSERT_TRUE(delayed.LoadSwarm(R"(, "Delay": 0.1)"));
    EXPECT_LT(delayed.Sprites(), 12u);
    delayed.Seconds(1.3); // twelve pauses of at most 0.1 s
    EXPECT_EQ(delayed.Sprites(), 12u);
}

TEST(Swarm, SpritesFlyWithinTheirDiscFacingTheWayTheyGo) {
    for (const bool fromCentre : {true, false}) {
        SCOPED_TRACE(fromCentre);
        SwarmArena arena;
        ASSERT_TRUE(arena.LoadSwarm(
            fmt::format(R"(, "InitiateWithDelay": false, "InitiateFromCenter": {})", fromCentre)));
        engine::GameObject& swarm = *arena->Find("Swarm");
        std::vector<engine::Vector3> last;
        for (std::size_t i = 0; i < arena.Sprites(); ++i)
            last.push_back(swarm.Child(i)->transform().LocalPosition());
        int checked = 0;
        for (int frame = 0; frame < 180; ++frame) {
            arena.Frames(1);
            for (std::size_t i = 0; i < arena.Sprites(); ++i) {
                const engine::GameObject& sprite = *swarm.Child(i);
                const engine::Vector3 now = sprite.transform().LocalPosition();
                EXPECT_LE(glm::length(now), 2.0f + 1e-4f);
                EXPECT_EQ(now.z, 0);
                if (now.x != last[i].x) {
                    EXPECT_EQ(sprite.GetComponent<engine::SpriteRenderer>()->flipX, now.x > last[i].x);
                    ++checked;
                }
                last[i] = now;
            }
        }
        EXPECT_GT(checked, 100) << "the sprites move";
    }
}

// A swarm throws dice all the time (its pauses, every leg of every sprite); a rat striking the hero
// elsewhere must strike for the same damage at the same moments with the swarm there or not.
TEST(Swarm, ASwarmElsewhereLeavesAnEnemysStrikesAlone) {
    auto strikes = [](bool withSwarm) {
        SwarmArena arena;
        const std::string rat = Enemy("Rat", 0, 4, R"(, "EnemyDamage": 3, "delayBetweenAttack": 0.2)");
        const std::string swarm = R"({"name": "Swarm", "position": [40, 2, 40], "components": [
            {"type": "Swarm", "SwarmPrefab": "TestFly", "SwarmAmount": 12, "MaxRadius": 2, "Delay": 0.3}]})";
        EXPECT_TRUE(arena.LoadArena(withSwarm ? swarm + ", " + rat : rat));
        game::HealthSystem& health = arena.Health();
        health.maxHitPoint = health.hitPoint = 1000;
        health.Regenerate = false;
        std::vector<std::pair<int, float>> hurts; // frame, damage
        for (int frame = 0; frame < 20 * 60; ++frame) {
            const float before = health.hitPoint;
            arena.Frames(1);
            if (health.hitPoint != before) hurts.emplace_back(frame, before - health.hitPoint);
        }
        return hurts;
    };
    const auto alone = strikes(false);
    EXPECT_GT(alone.size(), 5u) << "the rat strikes";
    EXPECT_EQ(strikes(true), alone);
}

} // namespace
