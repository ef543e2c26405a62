// The experience and secret volumes: each gives its reward once, however often the hero walks
// in, and stays spent after a load.

#include "engine/physics/Collider.h"
#include "game/condition/SecretTrigger.h"
#include "game/condition/XPTrigger.h"
#include "game/save/SaveDocument.h"
#include "tests/game/condition/ConditionWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using game::SecretTrigger;
using game::XPTrigger;
using testing_support::ConditionWorld;

namespace {

// Walks a hero into an experience volume and a secret volume and reads the outcome from the
// experience, health, stats, message and sound systems. The fixture loads the hero at z -20 with
// the volumes at z 8 and 16; HeroTo moves him and runs two frames, so a test enters a volume by
// giving its position and leaves it by going to kAway. The save test needs two worlds in turn, so
// it stands outside the fixture and carries only the saved text from one to the other.
constexpr Vector3 kAway{0, 0, -20};

// Takes the experience trigger if the object has one and otherwise the secret trigger. The name
// must belong to an object with one of the two, since the results are dereferenced directly.
game::ISaveable& SaveableOn(World& world, const char* name) {
    GameObject& volume = *world.Find(name);
    if (auto* experience = volume.GetComponent<XPTrigger>()) return *experience;
    return *volume.GetComponent<SecretTrigger>();
}

struct TriggersTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(world.LoadCondition(R"({"template": "Hero", "position": [0, 0, -20]},
            {"template": "XPTrigger", "name": "Bonus", "position": [0, 0, 8], "set": {"XPTrigger.HeroXP": 25}},
            {"template": "SecretTrigger", "name": "Niche", "position": [0, 0, 16],
             "set": {"SecretTrigger.heroText": "A hidden niche!"}})"));
        hero = world->FindWithTag("Hero");
    }
    // Puts the hero somewhere and lets the physics see it.
    void HeroTo(const Vector3& place) {
        hero->transform().SetPosition(place);
        world.Frames(2);
    }
    Collider& VolumeOf(const char* name) { return *world->Find(name)->GetComponent<Collider>(); }
    ConditionWorld world;
    GameObject* hero = nullptr;
};

TEST_F(TriggersTest, AnExperienceVolumeGivesItsExperienceOnceAndSwitchesItselfOff) {
    HeroTo({0, 0, 8});
    EXPECT_EQ(world.Experience().TotalExp, 25);
    EXPECT_TRUE(world->Find("Bonus")->GetComponent<XPTrigger>()->triggered);
    EXPECT_FALSE(VolumeOf("Bonus").Enabled());
    HeroTo(kAway);
    HeroTo({0, 0, 8});
    EXPECT_EQ(world.Experience().TotalExp, 25);
    // The popup shows its text half a second after it is asked for, so 0.6 s is enough to read it.
    world.Seconds(0.6);
    EXPECT_EQ(world.Popup(), "25 XP");
}

TEST_F(TriggersTest, ASecretEnteredTwiceInQuickSuccessionCountsOnce) {
    HeroTo({0, 0, 16});
    EXPECT_EQ(world.Message(), "A hidden niche!");
    EXPECT_EQ(world.TimesPlayed("Secret"), 1);
    HeroTo(kAway);
    HeroTo({0, 0, 16}); // still armed for the reward's two seconds, but already spent
    // The message and sound come on entry, but the ten experience points are still pending, so the
    // total is 0 here.
    EXPECT_EQ(world.Experience().TotalExp, 0);
    world.Seconds(2);
    EXPECT_EQ(world.Experience().TotalExp, 10);
    EXPECT_EQ(world.Health().secretsTotal, 1);
    EXPECT_EQ(world.StatsLine("secretsText"), "Secrets 1/23");
    EXPECT_EQ(world.TimesPlayed("Secret"), 1);
    EXPECT_FALSE(VolumeOf("Niche").Enabled());
}

TEST(TriggersSave, SpentVolumesStaySpentThroughTheSaveFile) {
    const char* const volumes = R"({"template": "Hero", "position": [0, 0, -20]},
        {"template": "XPTrigger", "name": "Bonus", "position": [0, 0, 8]},
        {"template": "SecretTrigger", "name": "Niche", "position": [0, 0, 16]})";
    std::string text;
    {
        ConditionWorld world;
        ASSERT_TRUE(world.LoadCondition(volumes));
        world->Find("Bonus")->GetComponent<XPTrigger>()->triggered = true;
        world->Find("Niche")->GetComponent<SecretTrigger>()->triggered = true;
        game::StateDictionary state;
        for (const char* name : {"Bonus", "Niche"}) {
            auto entity = std::make_shared<game::EntityRecord>();
            // Each volume becomes an entity of its own, keyed by object name and holding one
            // component; that is why loading can take components.front().
            entity->components.emplace_back(name, SaveableOn(world.world(), name).SaveState());
            state.Set(name, entity);
        }
        auto written = game::WriteSaveDocument(state);
        ASSERT_TRUE(written) << written.error;
        text = *written;
    }
    // Both record types are called TriggerData, so the outer type name is what tells them apart in
    // the text.
    EXPECT_NE(text.find("\"XPTrigger+TriggerData, Draskmere\""), std::string::npos);
    EXPECT_NE(text.find("\"SecretTrigger+TriggerData, Draskmere\""), std::string::npos);
    auto read = game::ReadSaveDocument(text);
    ASSERT_TRUE(read) << read.error;

    ConditionWorld world;
    ASSERT_TRUE(world.LoadCondition(volumes));
    for (const char* name : {"Bonus", "Niche"})
        SaveableOn(world.world(), name).LoadState((*read->Find(name))->components.front().second);
    // No frame has run since LoadState, so the load itself must have switched the colliders off.
    EXPECT_FALSE(world->Find("Bonus")->GetComponent<Collider>()->Enabled());
    EXPECT_FALSE(world->Find("Niche")->GetComponent<Collider>()->Enabled());
    GameObject* hero = world->FindWithTag("Hero");
    for (const Vector3 place : {Vector3(0, 0, 8), Vector3(0, 0, 16)}) {
        hero->transform().SetPosition(place);
        // Staying 2.5 s outlasts the secret's two-second delay, so a reward wrongly given would
        // show in the totals below.
        world.Seconds(2.5);
    }
    EXPECT_EQ(world.Experience().TotalExp, 0);
    EXPECT_EQ(world.Health().secretsTotal, 0);
    EXPECT_EQ(world.TimesPlayed("Secret"), 0);
}

} // namespace
