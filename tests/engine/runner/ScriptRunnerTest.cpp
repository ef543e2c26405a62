// The script language of the headless runner: what each line prints, how a failing line is
// reported while the script goes on, and how values are written.

#include "engine/runner/ScriptRunner.h"
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

using namespace engine;

namespace {

// Carries a field of each kind the print cases write: a float, a bool, a string, a vector and
// references. Two references are filled in by the scene and the third stays null.
class Beacon : public Component {
public:
    // 0.1 has no exact float form, so the expected "0.1" also pins that a number prints short and
    // not as 0.100000001.
    float strength = 0.1f;
    bool lit = true;
    std::string label = "north gate";
    Vector3 offset{1, 2.5f, -3};
    Ref<GameObject> stair;
    Ref<Beacon> self;
    Ref<GameObject> spare;
    static void DeclareFields(FieldTable<Beacon>& table) {
        table.Field("strength", &Beacon::strength)
            .Field("lit", &Beacon::lit)
            .Field("label", &Beacon::label)
            .Field("offset", &Beacon::offset)
            .Field("stair", &Beacon::stair)
            .Field("self", &Beacon::self)
            .Field("spare", &Beacon::spare);
    }
    // Shared by the whole process: each Beacon that wakes overwrites it, so it names the last one
    // to wake.
    static inline Ref<Beacon> Instance;
    void Awake() override { Instance = this; }
};

class ScriptRunnerTest : public ::testing::Test {
protected:
    // The type is registered before the load because the scene text names it as a component. A
    // failed ASSERT here makes gtest skip the test body, so no case runs on a half-made world.
    void SetUp() override {
        TypeRegistry::Global().Add<Beacon>("Beacon");
        // "self" gives the id of an object while the field is a Ref<Beacon>; the print case below
        // expects it to end at that object's component, "Light House/Lamp.Beacon". "spare" is left
        // out on purpose of the null case.
        ASSERT_TRUE(world.Load("Coast", R"({"objects": [
            {"name": "Light House", "position": [4, 0, 8], "children": [
                {"name": "Stair", "id": "stair"},
                {"name": "Lamp", "id": "lamp", "components": [
                    {"type": "Beacon", "stair": {"ref": "stair"}, "self": {"ref": "lamp"}}]}]}]})"));
    }
    // The script's output and how many lines failed.
    std::pair<std::string, int> Play(const std::string& script) {
        // A new runner for each call makes line numbers start at 1 again, but the world belongs to
        // the fixture, so frames stepped by one script are still counted in the next one of the
        // same test.
        std::ostringstream out;
        ScriptRunner runner(world.world(), out);
        // A command that throws instead of returning false: the runner has to turn the exception
        // into an ordinary failed line.
        runner.AddCommand("explode", "explode", [](const auto&, std::string&) -> bool {
            throw std::runtime_error("the powder was damp");
        });
        std::istringstream in(script);
        const int failed = runner.Run(in);
        return {out.str(), failed};
    }
    testing_support::TestWorld world;
};

TEST_F(ScriptRunnerTest, EachLinePrintsWhatItAsksAndAFailingLineIsNamedWhileTheScriptGoesOn) {
    struct Case {
        const char* line;
        const char* printed; // "" for nothing
        bool fails;
    };
    // The limits are tried just past their edge: 3600 s at 60 frames a second is 216000 frames, so
    // 3600.1 and 216001 are refused.
    const Case cases[] = {
        {"scene", "scene = Coast\n", false},
        {"print \"Light House\" transform.position", "\"Light House\" transform.position = (4, 0, 8)\n",
         false},
        {"print \"Light House/Lamp\" Beacon.strength", "\"Light House/Lamp\" Beacon.strength = 0.1\n", false},
        {"print Beacon lit", "Beacon lit = true\n", false},
        {"print Beacon label", "Beacon label = \"north gate\"\n", false},
        {"print Beacon offset", "Beacon offset = (1, 2.5, -3)\n", false},
        {"print \"Light House/Lamp\" active", "\"Light House/Lamp\" active = true\n", false},
        // References print as full paths, so what is printed can be found (and clicked) again.
        {"print Beacon stair", "Beacon stair = \"Light House/Stair\"\n", false},
        {"print \"Light House/Lamp\" Beacon.self",
         "\"Light House/Lamp\" Beacon.self = \"Light House/Lamp.Beacon\"\n", false},
        {"print Beacon spare", "Beacon spare = null\n", false},
        {"# a comment", "", false},
        {"", "", false},
        {"frames 3", "", false},
        {"seconds 0.5", "", false},
        {"fly away", "line 1: error: unknown command \"fly\"\n", true},
        {"screenshot shot.png", "line 1: error: screenshot works only in the window (this run has none)\n", true},
        {"mapshot map.png", "line 1: error: mapshot works only in the window (this run has none)\n", true},
        {"fps 2", "line 1: error: fps works only in the window (this run has none)\n", true},
        {"print Nowhere active", "line 1: error:", true},
        {"print Beacon colour", "line 1: error:", true},
        {"frames many", "line 1: error: usage: frames N\n", true},
        {"seconds -1", "line 1: error: usage: seconds T (T zero or more)\n", true},
        {"seconds 1e300", "line 1: error: 1e300 seconds is more than a line steps (at most 3600 s, an hour)\n",
         true},
        {"seconds 3600.1", "line 1: error: 3600.1 seconds is more than a line steps", true},
        {"frames 216001", "line 1: error: 216001 frames is more than a line steps (at most 216000, an hour)\n",
         true},
        {"key nokey down", "line 1: error: unknown key \"nokey\"\n", true},
        {"print \"Light House", "line 1: error:", true},
        {"explode", "line 1: error: \"explode\" failed: the powder was damp\n", true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.line);
        const auto [printed, failed] = Play(each.line);
        EXPECT_EQ(failed, each.fails ? 1 : 0);
        if (each.fails)
            EXPECT_TRUE(printed.starts_with(each.printed)) << printed;
        else
            EXPECT_EQ(printed, each.printed);
    }
}

TEST_F(ScriptRunnerTest, AFailedLineIsCountedAndTheLinesAfterItStillRunUntilQuit) {
    const auto [printed, failed] = Play("scene\nfly\nframes 2\nscene\nquit\nscene\n");
    EXPECT_EQ(printed, "scene = Coast\nline 2: error: unknown command \"fly\"\nscene = Coast\n");
    EXPECT_EQ(failed, 1);
    // Exactly the two frames of "frames 2": neither the failed line nor the printing ones may step
    // the world.
    EXPECT_EQ(world->Time().frameCount, 2u);
}

} // namespace
