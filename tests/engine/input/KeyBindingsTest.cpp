// The player's key bindings: the file written on first start, read back, set aside when it has a
// mistake, completed when it lacks an action; and keys going through them to the game's keys.
#include "engine/input/KeyBindings.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "tests/engine/services/TempFolder.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Each entry holds the action's name, the key the game asks for, and the physical keys bound to it
// by default. With these defaults "pad up" acts as "s", while "turn left" has the single key "a".
KeyBindings TwoActions() {
    return KeyBindings({{"step forward", "s", {"s", "pad up"}}, {"turn left", "a", {"a"}}});
}

// An action that is not found gives an empty list, so a misspelt name fails the comparison with
// the expected keys.
std::vector<std::string> KeysOf(const KeyBindings& bindings, const std::string& action) {
    for (const KeyAction& entry : bindings.Actions())
        if (entry.name == action) return entry.keys;
    return {};
}

class KeyBindingsFileTest : public ::testing::Test {
protected:
    // The log is shared by the whole process, so a warning left by an earlier test could otherwise
    // satisfy a Contains check here.
    void SetUp() override { Log::Clear(); }
    fs::path File() const { return temp.path / KeyBindings::fileName; }
    engine::testing::TempFolder temp;
};

// The first Load finds an empty folder and writes the file. The second runs on the same object,
// which shows that keys read from the file replace the earlier ones instead of being added to
// them.
TEST_F(KeyBindingsFileTest, FirstStartWritesEveryActionWithItsDefaultsAndReadsThemBack) {
    KeyBindings bindings = TwoActions();
    bindings.Load(temp.path);
    EXPECT_EQ(engine::testing::ReadWholeFile(File()),
              "{\n  \"step forward\": [\"s\", \"pad up\"],\n  \"turn left\": [\"a\"]\n}\n");

    engine::testing::WriteWholeFile(File(), R"({"step forward": ["up", "w"], "turn left": ["left"]})");
    bindings.Load(temp.path);
    EXPECT_EQ(KeysOf(bindings, "step forward"), (std::vector<std::string>{"up", "w"}));
    EXPECT_EQ(KeysOf(bindings, "turn left"), std::vector<std::string>{"left"});
    EXPECT_FALSE(fs::exists(temp.path / "bindings.json.damaged"));
}

// The gap is filled both in memory and on disk: "turn left" gets its default "a", and the file is
// rewritten with the player's "up" unchanged.
TEST_F(KeyBindingsFileTest, AFileWithoutANewActionKeepsItsKeysAndGainsTheDefault) {
    engine::testing::WriteWholeFile(File(), R"({"step forward": ["up"]})");
    KeyBindings bindings = TwoActions();
    bindings.Load(temp.path);
    EXPECT_EQ(KeysOf(bindings, "step forward"), std::vector<std::string>{"up"});
    EXPECT_EQ(KeysOf(bindings, "turn left"), std::vector<std::string>{"a"});
    EXPECT_EQ(engine::testing::ReadWholeFile(File()),
              "{\n  \"step forward\": [\"up\"],\n  \"turn left\": [\"a\"]\n}\n");
}

struct BrokenFile {
    const char* what;
    const char* text;
    const char* message; // part of the warning
};

// The file fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BrokenBindingsTest : public KeyBindingsFileTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenBindingsTest, IsSetAsideWholeAndTheDefaultsAreUsedAndWritten) {
    const BrokenFile& broken = GetParam();
    engine::testing::WriteWholeFile(File(), broken.text);
    KeyBindings bindings = TwoActions();
    bindings.Load(temp.path);

    EXPECT_EQ(engine::testing::ReadWholeFile(temp.path / "bindings.json.damaged"), broken.text);
    // The "not JSON" case lists only "s" for this action, so finding "pad up" as well shows that
    // nothing was taken from the broken text.
    EXPECT_EQ(KeysOf(bindings, "step forward"), (std::vector<std::string>{"s", "pad up"}));
    EXPECT_EQ(engine::testing::ReadWholeFile(File()), TwoActions().Text());
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, File().string())) << broken.what;
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, broken.message)) << broken.what;
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, BrokenBindingsTest,
    ::testing::Values(
        BrokenFile{"not JSON", R"({"step forward": ["s")", "line 1"},
        BrokenFile{"not an object", R"(["s"])", "expected an object"},
        BrokenFile{"an unknown action", R"({"jump": ["space"]})", "\"jump\" is not an action"},
        BrokenFile{"no keys", R"({"turn left": []})", "\"turn left\": expected a list"},
        BrokenFile{"keys not a list", R"({"turn left": "a"})", "\"turn left\": expected a list"},
        BrokenFile{"an unknown key", R"({"turn left": ["a", "shift"]})", "\"shift\" is not a key name"},
        BrokenFile{"a key not a name", R"({"turn left": [65]})", "65 is not a key name"},
        BrokenFile{"an action given twice", R"({"turn left": ["a"], "turn left": ["q"]})",
                   "\"turn left\" is given twice"}),
    [](const ::testing::TestParamInfo<BrokenFile>& param) {
        // GoogleTest allows no spaces in a parameterised test's name, so "no keys" becomes
        // "nokeys". The descriptions must stay distinct once their spaces are gone, as duplicate
        // names are refused.
        std::string name = param.param.what;
        std::erase(name, ' ');
        return name;
    });

// Both actions happen on the one key, which the player most likely did not mean; the file is
// sound all the same and is used as it is.
TEST_F(KeyBindingsFileTest, AKeyBoundToTwoActionsIsReported) {
    engine::testing::WriteWholeFile(File(), R"({"step forward": ["s", "q"], "turn left": ["q"]})");
    KeyBindings bindings = TwoActions();
    Log::Clear();
    bindings.Load(temp.path);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "\"q\" is bound to both \"step forward\" and \"turn left\""));
    EXPECT_EQ(KeysOf(bindings, "turn left"), (std::vector<std::string>{"q"}));
    EXPECT_FALSE(fs::exists(temp.path / "bindings.json.damaged"));
}

// Load puts a default file in place after setting "first" aside, and the test overwrites it with
// "second". The second damaged copy takes the suffix .1 so that it does not replace the first.
TEST_F(KeyBindingsFileTest, EarlierDamagedFilesAreKept) {
    engine::testing::WriteWholeFile(File(), "first");
    KeyBindings bindings = TwoActions();
    bindings.Load(temp.path);
    engine::testing::WriteWholeFile(File(), "second");
    bindings.Load(temp.path);
    EXPECT_EQ(engine::testing::ReadWholeFile(temp.path / "bindings.json.damaged"), "first");
    EXPECT_EQ(engine::testing::ReadWholeFile(temp.path / "bindings.json.damaged.1"), "second");
}

class BoundInputTest : public ::testing::Test {
protected:
    // Bindings take the same route as a player's file: written, loaded, then handed to the input.
    // The text must be valid, because Load answers a mistake with the defaults and the test would
    // then run on the wrong keys. The local bindings object is gone once this returns.
    void Bind(const char* fileText) {
        engine::testing::WriteWholeFile(temp.path / KeyBindings::fileName, fileText);
        KeyBindings bindings = TwoActions();
        bindings.Load(temp.path);
        input().SetBindings(bindings);
    }
    Input& input() { return world->System<Input>(); }
    bool Held(const char* key) { return input().GetKey(key); }
    engine::testing::TempFolder temp;
    testing_support::TestWorld world;
};

// A physical key is translated once. "up" presses step forward, which the game sees as "s"; the
// physical "s" presses turn left, seen as "a", and does not also count as the game's "s".
TEST_F(BoundInputTest, AReboundKeyPressesTheActionAndTheOldKeyNoLonger) {
    Bind(R"({"step forward": ["up"], "turn left": ["s"]})");
    input().PressKey("up");
    world.Frames(1);
    EXPECT_TRUE(Held("s"));
    EXPECT_TRUE(Held("up")) << "a key no action reads is still itself, for the menus";
    EXPECT_FALSE(Held("a"));
    input().ReleaseKey("up");
    input().PressKey("s"); // now turns left
    world.Frames(1);
    EXPECT_TRUE(Held("a"));
    EXPECT_FALSE(Held("s"));
}

// Two physical keys share one action here, and "w" serves two. The game's key goes down with the
// first of its physical keys and up with the last, so changing over from "w" to "pad up" leaves
// "s" held throughout.
TEST_F(BoundInputTest, AnActionIsHeldWhileAnyOfItsKeysIsAndGoesDownOnce) {
    Bind(R"({"step forward": ["w", "pad up"], "turn left": ["a", "w"]})");
    input().PressKey("w");
    world.Frames(1);
    EXPECT_TRUE(input().GetKeyDown("s"));
    EXPECT_TRUE(Held("a")) << "one key bound to two actions presses both";
    input().PressKey("pad up");
    world.Frames(1);
    // "pad up" joins an action that is already held, so it must not produce a second key-down.
    EXPECT_FALSE(input().GetKeyDown("s"));
    input().ReleaseKey("w");
    world.Frames(1);
    EXPECT_TRUE(Held("s"));
    // "w" was the only key held for turn left, so "a" ends with it although "s" goes on.
    EXPECT_FALSE(Held("a"));
    input().ReleaseKey("pad up");
    world.Frames(1);
    EXPECT_TRUE(input().GetKeyUp("s"));

    input().PressKey("w");
    input().PressKey("pad up");
    input().ReleaseAll(); // a window losing focus lets go of everything
    world.Frames(2);
    // A fresh tap exposes stale counts: had the two earlier presses still been counted, this press
    // and release would go from two to three and back to two, leaving "s" held.
    input().PressKey("w");
    input().ReleaseKey("w");
    world.Frames(2);
    EXPECT_FALSE(Held("s")) << "nothing is left counted as held after ReleaseAll";
}

} // namespace

namespace {

// Both views are checked in the same frame: PhysicalKeyDown names the key the player touched, "w",
// while GetKeyDown answers for the game's key, "s".
TEST_F(BoundInputTest, ThePhysicalKeyPressedShowsForOneFrameBeforeTheBindingsTurnItIntoAnAction) {
    Bind(R"({"step forward": ["w"], "turn left": ["a"]})");
    EXPECT_EQ(input().PhysicalKeyDown(), std::nullopt);
    input().PressKey("w");
    world.Frames(1);
    EXPECT_EQ(input().PhysicalKeyDown(), std::optional<std::string_view>("w"));
    EXPECT_TRUE(input().GetKeyDown("s"));
    world.Frames(1);
    EXPECT_EQ(input().PhysicalKeyDown(), std::nullopt); // held, but not pressed again
}

// Actions are addressed by their position from zero, so 1 is "turn left" and 2 is just past the
// end of the two actions. An empty list and an unknown key name are refused as they are in the
// file.
TEST(KeyBindingsKeys, SetKeysRefusesWhatTheFileCouldNotHoldAndChangesNothing) {
    const struct {
        std::size_t action;
        std::vector<std::string> keys;
        bool set;
    } cases[] = {
        {1, {"q", "pad b"}, true},
        {1, {}, false},
        {1, {"no such key"}, false},
        {2, {"q"}, false},
    };
    for (const auto& each : cases) {
        KeyBindings bindings = TwoActions();
        EXPECT_EQ(bindings.SetKeys(each.action, each.keys).Ok(), each.set);
        // A refused call must leave the old key "a" in place, not an emptied or half-filled list.
        EXPECT_EQ(KeysOf(bindings, "turn left"), each.set ? each.keys : std::vector<std::string>{"a"});
        EXPECT_EQ(KeysOf(bindings, "step forward"), (std::vector<std::string>{"s", "pad up"}));
        // Defaults stay as constructed even after a successful change, so the original keys can
        // still be looked up.
        EXPECT_EQ(bindings.Defaults()[1].keys, std::vector<std::string>{"a"});
    }
}

} // namespace
