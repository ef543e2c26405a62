// The developer console's commands as a player types them: each line's reply, and what the
// commands do to the hero, the game's flags and the scene.

#include "engine/render/MeshRenderer.h"
#include "engine/services/DeveloperConsole.h"
#include "game/flow/GameManager.h"
#include "tests/game/condition/ConditionWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using game::GameManager;
using testing_support::ConditionWorld;

namespace {

// Runs console lines through the world's command table and checks both the reply and the effect on
// the game. The fixture scene adds the objects the commands act on: a turned camera for SPAWN, two
// enemies for KILLALL, and a crate with a child lid and an inactive object for DESTROY. State
// lasts from line to line within a test, so toggles and destroyed objects depend on the order of
// the lines. The last test uses a bare world with neither hero nor game manager to get the
// refusals.
struct ConsoleCommandsTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(world.LoadCondition(R"(
            {"name": "View", "tag": "MainCamera", "position": [0, 1, 0], "rotation": [0, 90, 0],
             "components": [{"type": "Camera"}]},
            {"name": "Rat", "tag": "Enemy"}, {"name": "Bat", "tag": "Enemy"},
            {"name": "Crate", "children": [{"name": "Lid"}]},
            {"name": "Ghost", "active": false})"));
    }
    // Hands the line straight to the command table and returns its reply, so no key input or open
    // console is needed.
    std::string Type(const std::string& line) {
        return world->System<DeveloperConsole>().Commands().Run(line);
    }
    ConditionWorld world;
};

TEST_F(ConsoleCommandsTest, EachLineGetsItsReply) {
    ConsoleCommands& commands = world->System<DeveloperConsole>().Commands();
    // The lines run in order in one world, so the second GOD and NOCLIP answer off. Amounts are
    // whole numbers with at most one sign: +2 is taken, while 10.5, 2x, a bare minus and +-5 are
    // refused.
    const std::pair<std::string, std::string> lines[] = {
        {"VERSION", "Draskmere Version 1.0"},
        {"GIVE", "usage: GIVE item amount"},
        {"GIVE xp", "usage: GIVE item amount"},
        {"GIVE xp ten", "Invalid amount of xp"},
        {"GIVE xp 10.5", "Invalid amount of xp"},
        {"GIVE strength 2x", "Invalid amount of strength"},
        {"GIVE luck", "usage: GIVE item amount"},
        {"GIVE luck -", "Invalid amount of luck"},
        {"GIVE luck +-5", "Invalid amount of luck"},
        {"GIVE XP 5", ""}, // the item word is case-sensitive
        {"GIVE gold 5", ""},
        {"give luck +2", ""}, // the command word is not
        {"GOD", "GOD mode on"},
        {"GOD", "GOD mode off"},
        {"NOCLIP", "NOCLIP on"},
        {"NOCLIP", "NOCLIP off"},
        {"HEAL", "Hero healed"},
        {"SPAWN box", commands.HelpText("SPAWN")},
        {"SPAWN box cone", "Invalid primitive type specified: cone"},
        {"SPAWN box cUbE", "Spawned a new Cube named box."},
        {"DESTROY", commands.HelpText("DESTROY")},
        {"DESTROY nothing", "No game object named nothing."},
        {"DESTROY Ghost", "No game object named Ghost."}, // inactive objects are not found
        {"DESTROY Lid", "Destroyed game object Lid."},
        {"KILLALL", "All enemies killed. No XP gained!"},
        {"DIE", "Hero killed"},
    };
    for (const auto& [line, reply] : lines)
        EXPECT_EQ(Type(line), reply) << line;
    EXPECT_NE(commands.HelpText("SPAWN").find("Usage: SPAWN name primitiveType"), std::string::npos);
}

TEST_F(ConsoleCommandsTest, GiveChangesOnlyWhatItNames) {
    // An unknown item and a wrongly cased one get an empty reply and must leave the experience
    // alone too.
    Type("GIVE gold 5");
    Type("GIVE XP 5");
    EXPECT_EQ(world.Experience().TotalExp, 0);
    Type("GIVE strength 2");
    // Luck may go below zero: 0 - 1 = -1.
    Type("GIVE luck -1");
    EXPECT_EQ(world.Health().strengthTotal, 2);
    EXPECT_EQ(world.Health().luckTotal, -1);
    EXPECT_EQ(world.StatsLine("strengthText"), "Strength 2");
    Type("GIVE xp 300");
    EXPECT_EQ(world.Experience().Level, 3);
    EXPECT_EQ(world.Message(), "Level up!\n3");
    Type("GIVE xp -100"); // lowers the level; the rewards stay
    // 300 - 100 = 200 falls back into level 2, while the maximum keeps both rewards: 20 + 2 * 6 =
    // 32.
    EXPECT_EQ(world.Experience().TotalExp, 200);
    EXPECT_EQ(world.Experience().Level, 2);
    EXPECT_EQ(world.Health().maxHitPoint, 32);
}

TEST_F(ConsoleCommandsTest, GodAndNoClipFlipTheGameManagersFlags) {
    Type("GOD");
    EXPECT_TRUE(GameManager::Instance->godMode);
    Type("NOCLIP");
    EXPECT_TRUE(GameManager::Instance->noClip);
    // The same words typed again must clear the flags, since each command toggles its flag.
    Type("GOD");
    Type("NOCLIP");
    EXPECT_FALSE(GameManager::Instance->godMode);
    EXPECT_FALSE(GameManager::Instance->noClip);
}

TEST_F(ConsoleCommandsTest, DieKillsTheHeroUnlessGodModeRefillsHimFirst) {
    Type("GOD");
    Type("DIE");
    // Far longer than the 0.2 s in which the same command kills him below, so a death that was
    // merely late would be caught.
    world.Seconds(3.5);
    EXPECT_FALSE(world.Health().HeroDead);
    EXPECT_EQ(world.Health().hitPoint, 20);

    // The second GOD switches the mode off again, so this DIE meets an unprotected hero.
    Type("GOD");
    Type("DIE");
    EXPECT_EQ(world.Health().hitPoint, 0);
    // The hit points drop to 0 at once, but HeroDead is read only after some frames have run.
    world.Seconds(0.2);
    EXPECT_TRUE(world.Health().HeroDead);
}

TEST_F(ConsoleCommandsTest, HealFillsHealthAndMana) {
    world.Health().hitPoint = 3;
    world.Health().manaPoint = 1;
    Type("HEAL");
    // 20 is the starting maximum of both health and mana, so HEAL fills to the maximum.
    EXPECT_EQ(world.Health().hitPoint, 20);
    EXPECT_EQ(world.Health().manaPoint, 20);
}

TEST_F(ConsoleCommandsTest, SpawnPutsTheShapeFiveUnitsInFrontOfTheCameraAndDestroyRemovesIt) {
    Type("SPAWN box Sphere");
    GameObject* box = world->Find("box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetComponent<MeshRenderer>()->mesh, MeshShape::Sphere);
    // The camera stands at (0, 1, 0) and is turned 90 degrees about y, so it looks along +x and
    // five units ahead is (5, 1, 0). The tolerance absorbs rounding in the rotation.
    EXPECT_NEAR(glm::distance(box->transform().Position(), Vector3(5, 1, 0)), 0, 1e-4);
    Type("DESTROY box");
    // A frame runs before the lookup, so the check does not rely on the object being gone at the
    // very moment of the command.
    world.Frames(1);
    EXPECT_EQ(world->Find("box"), nullptr);
}

TEST_F(ConsoleCommandsTest, KillAllDestroysEveryEnemyWithoutExperience) {
    Type("KILLALL");
    world.Frames(1);
    // A null result means that neither the rat nor the bat is left, as both carry this tag.
    EXPECT_EQ(world->FindWithTag("Enemy"), nullptr);
    EXPECT_EQ(world.Experience().TotalExp, 0);
}

TEST(ConsoleCommandsWithoutAHero, RepliesSayThereIsNoneAndChangeNothing) {
    testing_support::GameWorld world;
    ASSERT_TRUE(
        world.Load("Bare", R"({"objects": [{"name": "Console", "components": [{"type": "MyCommands"}]}]})"));
    ConsoleCommands& commands = world->System<DeveloperConsole>().Commands();
    for (const char* line : {"DIE", "HEAL", "GIVE xp 5"})
        EXPECT_EQ(commands.Run(line), "There is no hero here") << line;
    // GOD needs the game manager that holds its flag, not a hero, so its refusal differs from the
    // three above.
    EXPECT_EQ(commands.Run("GOD"), "There is no game manager here");
}

} // namespace
