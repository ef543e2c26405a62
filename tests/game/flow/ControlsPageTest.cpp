// The Controls page in the Dungeon's options: choosing an action waits for the next key, a key
// another action had moves over and that action takes the replaced key back, the only key of an
// action is never taken away, the presets set every key, and each change is stored and heard by
// the game at once; the movement feel options are stored as the settings say.

#include "engine/input/Input.h"
#include "engine/services/Files.h"
#include "engine/services/SettingsStore.h"
#include "game/GameBindings.h"
#include "game/flow/ControlsPage.h"
#include "game/flow/GameManager.h"
#include "tests/game/support/DungeonWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;
using game::ControlsPage;
using testing_support::DungeonWorld;

namespace {

class ControlsPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Input().SetBindings(game::GameBindings()); // as the program starts
        page = ControlsPage::Instance.Get();
        ASSERT_NE(page, nullptr);
        page->Open();
    }
    std::size_t Index(const std::string& action) const {
        const auto& actions = world.Input().Bindings().Actions();
        return static_cast<std::size_t>(std::ranges::find(actions, action, &KeyAction::name) - actions.begin());
    }
    std::vector<std::string> Keys(const std::string& action) const {
        return world.Input().Bindings().Actions()[Index(action)].keys;
    }
    void Tap(const char* key) {
        world.Input().PressKey(key);
        world.Frames(1);
        world.Input().ReleaseKey(key);
        world.Frames(1);
    }
    std::string Status() const { return page->status->text; }

    mutable DungeonWorld world{"forest"};
    ControlsPage* page = nullptr;
};

TEST_F(ControlsPageTest, AChosenActionTakesTheNextKeyAndAClashGivesTheOtherActionTheReplacedKey) {
    page->ChooseAction(static_cast<int>(Index("turn right")));
    EXPECT_TRUE(page->Waiting());
    Tap("a"); // turn left's key
    EXPECT_FALSE(page->Waiting());
    EXPECT_EQ(Keys("turn right"), (std::vector<std::string>{"a", "right", "pad right shoulder"}));
    EXPECT_EQ(Keys("turn left"), (std::vector<std::string>{"d", "left", "pad left shoulder"}));
    EXPECT_NE(Status().find("turn left"), std::string::npos) << Status();
    // Stored, and what the game reads from now on.
    const std::string file = *Files::ReadText(Files::DataFolder() / KeyBindings::fileName);
    EXPECT_NE(file.find("\"turn right\": [\"a\", \"right\", \"pad right shoulder\"]"), std::string::npos) << file;

    page->ChooseAction(static_cast<int>(Index("dim the light")));
    Tap("escape"); // keeps the old key
    EXPECT_FALSE(page->Waiting());
    EXPECT_EQ(Keys("dim the light"), std::vector<std::string>{"w"});
    EXPECT_TRUE(page->Shown());
}

TEST_F(ControlsPageTest, APadButtonReplacesAPadButtonAndTheOnlyKeyOfAnActionIsNeverTakenAway) {
    const struct {
        const char* action;
        const char* key;
        bool bound;
        std::vector<std::string> keysAfter;       // of the action chosen
        const char* other;                         // the action the key was taken from, if any
        std::vector<std::string> otherKeysAfter;
    } cases[] = {
        {"spell slot", "pad y", true, {"3", "pad y"}, "inventory", {"i", "pad x"}},
        {"step forward", "s", true, {"s", "up", "pad up", "left stick up"}, nullptr, {}},
        // The dimming has no pad button to give back, and W is all the light has.
        {"turn around", "pad a", true, {"q", "pad a"}, "confirm", {"return"}},
        {"quick save", "pad start", true, {"f5", "pad start"}, "menu", {"escape"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.action) + " <- " + each.key);
        const bool bound = page->Bind(Index(each.action), each.key).Ok();
        EXPECT_EQ(bound, each.bound);
        EXPECT_EQ(Keys(each.action), each.keysAfter);
        if (each.other) {
            EXPECT_EQ(Keys(each.other), each.otherKeysAfter);
        }
    }
    // A pad button for an action with none, when it is all the other action has: refused.
    KeyBindings padOnly = world.Input().Bindings();
    ASSERT_TRUE(padOnly.SetKeys(Index("turn around"), {"pad b"}).Ok());
    world.Input().SetBindings(padOnly);
    const auto refused = page->Bind(Index("dim the light"), "pad b");
    EXPECT_FALSE(refused.Ok());
    EXPECT_NE(refused.error.find("turn around"), std::string::npos) << refused.error;
    EXPECT_EQ(Keys("turn around"), std::vector<std::string>{"pad b"});
    EXPECT_EQ(Keys("dim the light"), std::vector<std::string>{"w"});
}

TEST_F(ControlsPageTest, ThePresetsSetEveryKeyAndTheGameWalksWithThem) {
    page->WasdKeys();
    EXPECT_EQ(Keys("step forward"), (std::vector<std::string>{"w", "up", "pad up", "left stick up"}));
    EXPECT_EQ(Keys("turn left"), (std::vector<std::string>{"q", "left", "pad left shoulder"}));
    EXPECT_EQ(Keys("dim the light"), std::vector<std::string>{"["});
    page->Close();
    world.Input().PressKey("w");
    world.Frames(2);
    EXPECT_TRUE(world.Input().GetKey("s")); // W presses what the game reads as stepping forward
    world.Input().ReleaseKey("w");
    world.Frames(1);

    page->Open();
    page->DefaultKeys();
    for (const KeyAction& action : world.Input().Bindings().Defaults())
        EXPECT_EQ(Keys(action.name), action.keys) << action.name;
}

TEST_F(ControlsPageTest, TheMovementFeelIsStoredAtOnceAndOffByDefault) {
    game::GameManager& manager = *game::GameManager::Instance;
    EXPECT_FALSE(manager.bufferMoves);
    EXPECT_EQ(manager.stepSpeed, 0);
    page->ToggleBufferedMoves();
    page->NextStepSpeed();
    page->NextStepSpeed();
    EXPECT_TRUE(manager.bufferMoves);
    EXPECT_EQ(manager.stepSpeed, 2);
    SettingsStore& settings = world->System<SettingsStore>();
    EXPECT_EQ(settings.GetInt("BufferMoves", 0), 1);
    EXPECT_EQ(settings.GetInt("StepSpeed", 0), 2);
    EXPECT_EQ(page->speedLabel->text, "Step speed: Instant");
    page->NextStepSpeed();
    EXPECT_EQ(manager.stepSpeed, 0);
}

} // namespace
