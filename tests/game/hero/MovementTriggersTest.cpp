// The movement triggers: a teleporter, a spinner, stairs down and a level trigger, each a volume
// one cell north of the hero on open ground, with the hero's message line, a fader, fog and a map
// camera in the scene.

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Text.h"
#include "game/ambient/AmbientLight.h"
#include "game/flow/EasyFader.h"
#include "game/flow/GameManager.h"
#include "game/hero/GridCrawlerController.h"
#include "tests/game/support/GameWorld.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;
using game::GameManager;
using game::GridCrawlerController;
using testing_support::GameWorld;

namespace {

// Each test builds a small scene with Start, sends the hero into the volume, and reads back what
// the trigger left: his position and moveState, the render settings, the camera, the sounds played
// and the cells reported to the map. Placed writes the volume's JSON, and the parameterised
// fixtures derive from MovementTriggersTest to share its world and walking helpers. Start has to
// run before hero or map is used, because both are null until then. Tests advance the game with
// Frames and Seconds, so the waits between two checks bracket the moment at which a trigger acts.
const Vector3 kTrigger{0, 0, 4};
// Lies well off the z axis the hero walks along from the origin, so an ordinary step cannot bring
// him here by chance.
const Vector3 kTarget{40, 0, -8};

// Keeps the reported cells in order and with repeats, so a test can check how often a cell was
// marked as well as which one.
struct MapCells : Component {
    std::vector<Vector3> checked;
    void Awake() override {
        GridCrawlerController::mapTileChecked.Subscribe(this,
                                                        [this](Vector3 cell) { checked.push_back(cell); });
    }
};

class MovementTriggersTest : public ::testing::Test {
protected:
    // `trigger` is one scene object (JSON) standing on kTrigger; the hero faces `heroYaw`.
    void Start(const std::string& trigger, float heroYaw = 0) {
        // Doubled braces are literal JSON braces, and the single pairs are filled in order: the
        // target's x, y and z, the yaw, then `trigger`. Inserted text is not parsed again, so the
        // JSON passed in keeps single braces. `trigger` ends the list and may itself hold several
        // objects joined by commas.
        const std::string scene = fmt::format(R"({{"objects": [
            {{"name": "Game Manager", "components": [{{"type": "GameManager"}}]}},
            {{"generate": "AudioManager", "file": "audio/sounds.json"}},
            {{"name": "Render Settings", "components": [{{"type": "RenderSettings", "fog": true}}]}},
            {{"name": "Map Camera", "tag": "MapCamera", "position": [0, 20, 0]}},
            {{"name": "Canvas", "components": [{{"type": "Canvas"}}], "children": [
                {{"name": "Message", "components": [{{"type": "Text"}}, {{"type": "HeroText"}}]}}]}},
            {{"name": "Target", "id": "target", "position": [{}, {}, {}]}},
            {{"template": "Hero", "position": [0, 0, 0], "rotation": [0, {}, 0]}},
            {}
        ]}})",
                                              kTarget.x, kTarget.y, kTarget.z, heroYaw, trigger);
        ASSERT_TRUE(world.Load("Triggers", scene));
        world.Frames(1);
        hero = GridCrawlerController::Instance.Get();
        ASSERT_NE(hero, nullptr);
        // The listener is created after the first frame, so a cell reported while the scene was
        // starting up does not appear in `checked`.
        map = world->CreateObject("Map Listener")->AddComponent<MapCells>();
    }
    // An empty `name` or `fields` leaves its key out, comma included, so the template's own values
    // stand. Placed("Spinner", "", "", {4, 0, 0}) gives just the template and the position [4, 0,
    // 0]. `fields` holds bare key and value pairs, because the braces of "set" are added here.
    static std::string Placed(const std::string& templateName, const std::string& fields = "",
                              const std::string& name = "", const Vector3& at = kTrigger) {
        return fmt::format(R"({{"template": "{}", {} "position": [{}, {}, {}]{}}})", templateName,
                           name.empty() ? "" : fmt::format(R"("name": "{}",)", name), at.x, at.y, at.z,
                           fields.empty() ? "" : ", \"set\": {" + fields + "}");
    }
    // Holds the forward key until the hero's collider meets the volume and the trigger locks him.
    void WalkInUntilLocked() {
        world.Input().PressKey("s");
        // Stops in the very frame the lock appears, so the delays the tests measure start from
        // there. The limit of 30 frames turns a trigger that never locks into a failed assertion
        // instead of an endless loop. The key is still down on return, and the caller has to
        // release it.
        for (int frame = 0; frame < 30 && State() != GridCrawlerController::moveStateLocked; ++frame)
            world.Frames(1);
        ASSERT_EQ(State(), GridCrawlerController::moveStateLocked);
    }
    // Steps forward one cell onto the volume, key released at once.
    void StepIn() {
        world.Input().PressKey("s");
        world.Frames(1);
        world.Input().ReleaseKey("s");
        // Half a second lets the single step finish, so callers read the scene with the hero
        // standing on the volume.
        world.Seconds(0.5);
    }
    Vector3 HeroPosition() const { return hero->transform().Position(); }
    int State() const { return GridCrawlerController::moveState; }
    const std::string& Message() { return world->Find("Canvas/Message")->GetComponent<Text>()->text; }

    GameWorld world;
    // Both point at objects the world holds, so a test that loaded another scene would have to
    // fetch them again.
    GridCrawlerController* hero = nullptr;
    MapCells* map = nullptr;
};

TEST_F(MovementTriggersTest, ATeleporterLocksInputThroughItsDelayThenReleasesItOnTheTarget) {
    Start(Placed("Teleporter", R"("Teleporter.Target": {"ref": "target"})"));
    WalkInUntilLocked(); // the forward key stays held throughout
    // Copied by value as the reference for the checks below: the hero has to stay exactly here
    // until the first delay is over.
    const Vector3 metAt = HeroPosition();
    EXPECT_GT(metAt.z, 0.5f); // the step stopped where the hero met the volume, short of its cell
    EXPECT_LT(metAt.z, kTrigger.z);
    EXPECT_EQ(world.TimesPlayed("Teleporter"), 1);

    world.Seconds(0.3); // inside the first delay: the held key moves nothing
    EXPECT_EQ(State(), GridCrawlerController::moveStateLocked);
    EXPECT_EQ(HeroPosition(), metAt);

    // Counted from the lock, the hero has not moved after 0.3 s and is on the target after 0.5 s,
    // so the jump falls between the two. The empty `checked` shows that neither the interrupted
    // step nor the jump itself has reported a cell yet.
    world.Seconds(0.2); // past it: on the target with a flash, still locked
    EXPECT_EQ(HeroPosition(), kTarget);
    EXPECT_EQ(State(), GridCrawlerController::moveStateLocked);
    ASSERT_NE(world->Find("TeleportFlash(Clone)"), nullptr);
    EXPECT_EQ(world->Find("TeleportFlash(Clone)")->transform().Position(), kTarget);
    EXPECT_TRUE(map->checked.empty());

    // Released before the lock ends, so a key still held cannot start a new step and spoil the
    // idle state expected next.
    world.Input().ReleaseKey("s");
    world.Seconds(0.4); // past the second delay: free again, and the map marks the target cell
    EXPECT_EQ(State(), GridCrawlerController::moveStateIdle);
    EXPECT_EQ(map->checked, std::vector<Vector3>{kTarget});
    world.Input().PressKey("s");
    world.Frames(1);
    EXPECT_EQ(State(), GridCrawlerController::moveStateForward);
    // One step is four units along the heading, here from (40, 0, -8) to (40, 0, -4). The new step
    // is therefore planned from the target and not from where the hero met the teleporter.
    EXPECT_EQ(hero->newPos, kTarget + Vector3(0, 0, 4));

    world.Seconds(0.5); // the flash lasts a second
    EXPECT_EQ(world->Find("TeleportFlash(Clone)"), nullptr);
}

// One row per heading: `cellAhead` is one step in that direction, and `turnedTo` is the heading
// plus 180, wrapped at 360, so 270 gives 90.
struct SpinCase {
    float heading;
    Vector3 cellAhead; // where the spinner lies
    float turnedTo;
};

class SpinnerTest : public MovementTriggersTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(SpinnerTest, TurnsTheHeroRoundOnItsCentreInTheFrameHeMeetsIt) {
    const SpinCase& test = GetParam();
    Start(Placed("Spinner", "", "", test.cellAhead), test.heading);
    world.Input().PressKey("s");
    world.Frames(1);
    // The key goes up after a single frame so that only one step is under way. With the key held,
    // the hero could walk on after the spin and leave the cell.
    world.Input().ReleaseKey("s");
    ASSERT_EQ(State(), GridCrawlerController::moveStateForward);
    int frames = 0;
    while (State() == GridCrawlerController::moveStateForward) {
        world.Frames(1);
        // The step may take at most 23 more frames. A spinner that fails to end it is reported
        // here, before the checks on the final position and angle.
        ASSERT_LT(++frames, 24) << "the step ran to its end";
    }
    EXPECT_EQ(State(), GridCrawlerController::moveStateIdle);
    EXPECT_NEAR(glm::distance(HeroPosition(), test.cellAhead), 0, 1e-4f);
    EXPECT_NEAR(hero->transform().EulerAngles().y, test.turnedTo, 1e-3f);
    EXPECT_EQ(world.TimesPlayed("Spin"), 1);
    // The cell is marked exactly once, although the spin cuts the step short.
    EXPECT_EQ(map->checked.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(EveryHeading, SpinnerTest,
                         ::testing::Values(SpinCase{0, {0, 0, 4}, 180}, SpinCase{90, {4, 0, 0}, 270},
                                           SpinCase{180, {0, 0, -4}, 0}, SpinCase{270, {-4, 0, 0}, 90}),
                         [](const ::testing::TestParamInfo<SpinCase>& row) {
                             // A test name may hold only letters, digits and underscores, so the
                             // heading is cast to a whole number, as in "heading_90".
                             return fmt::format("heading_{}", static_cast<int>(row.param.heading));
                         });

TEST_F(MovementTriggersTest, StairsDownFadeToBlackAndPutTheHeroOnTheirTarget) {
    Start(Placed("StairsDown", R"("Descend.Target": {"ref": "target"})"));
    WalkInUntilLocked();
    world.Input().ReleaseKey("s");
    world.Frames(1);
    ASSERT_TRUE(game::EasyFader::instance);
    EXPECT_EQ(game::EasyFader::instance->fadeDir, 1); // to black
    // The move falls between 0.4 s and 0.55 s after the fade is seen to begin. Unlike the
    // teleporter, the stairs show no second delay: the hero is already idle when he is first seen
    // on the target.
    world.Seconds(0.4);
    EXPECT_NE(HeroPosition(), kTarget);
    EXPECT_EQ(State(), GridCrawlerController::moveStateLocked);
    world.Seconds(0.15);
    EXPECT_EQ(HeroPosition(), kTarget);
    EXPECT_EQ(game::EasyFader::instance->fadeDir, -1); // and back
    EXPECT_EQ(State(), GridCrawlerController::moveStateIdle);
    EXPECT_EQ(map->checked, std::vector<Vector3>{kTarget});
}

// `name`, `fog` and `heroLight` go into the trigger, while `ambient` and `farClip` are what should
// come out of it. In these rows the view ends at 18 with fog and at 150 without.
struct LevelCase {
    const char* name;
    bool fog;
    bool heroLight;
    const char* ambient;
    float farClip;
};

class LevelTriggerTest : public MovementTriggersTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelTriggerTest, SetsTheLevelItsNameItsLoopFogViewDistanceAndHeroLight) {
    const LevelCase& test = GetParam();
    // fmt writes a bool as true or false, which is also valid JSON, so the flags can go straight
    // into the field list.
    Start(
        Placed("LevelTrigger",
               fmt::format(R"("LevelTrigger.Level": 3, "LevelTrigger.fog": {}, "LevelTrigger.heroLight": {})",
                           test.fog, test.heroLight),
               test.name));
    Camera::Main(world.world())->farClip = 77; // neither value, so the trigger must set it
    // Starts as the opposite of the expected value, so a trigger that never writes the fog flag
    // fails in every row.
    RenderSettings::Find(world.world())->fog = !test.fog;
    StepIn();
    EXPECT_EQ(GameManager::Instance->Level, 3);
    // The camera takes the trigger's x and z but keeps its own height: from (0, 20, 0) it goes to
    // (0, 20, 4).
    EXPECT_EQ(world->Find("Map Camera")->transform().Position(), Vector3(kTrigger.x, 20, kTrigger.z));
    EXPECT_EQ(Message(), test.name);
    EXPECT_EQ(world.TimesPlayed(test.ambient), 1);
    EXPECT_EQ(RenderSettings::Find(world.world())->fog, test.fog);
    EXPECT_EQ(Camera::Main(world.world())->farClip, test.farClip);
    EXPECT_EQ(world->Find("Hero/Hero Light")->GetComponent<Light>()->Enabled(), test.heroLight);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelTriggerTest,
                         ::testing::Values(LevelCase{"Forest", false, false, "Forest", 150},
                                           LevelCase{"Level 3", true, true, "Spooky", 18},
                                           LevelCase{"Level 4", false, true, "Spooky", 150}),
                         [](const ::testing::TestParamInfo<LevelCase>& row) {
                             std::string name = row.param.name;
                             // Turns "Level 3" into "Level_3", since a space is not allowed in a
                             // test name.
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// What the level's look sets, read back from the scene's settings, the camera and the loop.
struct Look {
    Color fogColor;
    float fogStart, fogEnd;
    Color ambientColor;
    Color sky;
    const char* loop;
};

// Uses expectations that do not stop the test, so one run lists every part of the look that is
// wrong.
void ExpectLook(GameWorld& world, const Look& look) {
    const RenderSettings& settings = *RenderSettings::Find(world.world());
    EXPECT_EQ(settings.fogColor, look.fogColor);
    EXPECT_EQ(settings.fogStart, look.fogStart);
    EXPECT_EQ(settings.fogEnd, look.fogEnd);
    EXPECT_EQ(settings.ambientColor, look.ambientColor);
    EXPECT_EQ(Camera::Main(world.world())->clearColor, look.sky);
    EXPECT_EQ(Camera::Main(world.world())->farClip, look.fogEnd) << "the view ends with the fog";
    EXPECT_EQ(world.TimesPlayed(look.loop), 1);
}

// A bare field list for Placed. Its values are repeated in the "its_own" row and its ambient
// colour in LightSwitchTest, so a change here has to be made there too.
constexpr const char* kForestLook =
    R"("LevelTrigger.fogColor": [0.5, 0.6, 0.7, 1], "LevelTrigger.fogStart": 12, "LevelTrigger.fogEnd": 70,
       "LevelTrigger.ambientColor": [0.6, 0.6, 0.5, 1], "LevelTrigger.skyColor": [0.4, 0.6, 0.9, 1],
       "LevelTrigger.ambientLoop": "MainTheme")";

struct LookCase {
    const char* name;
    const char* fields;
    Look look;
};

class LevelLookTest : public MovementTriggersTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LevelLookTest, EnteringSetsTheFogLightSkyAndLoop) {
    Start(Placed("LevelTrigger", GetParam().fields, "Level 3"));
    RenderSettings::Find(world.world())->ambientColor = {0, 0, 0, 1}; // neither value
    // Red, because black is the sky expected in the row that sets no fields, and a trigger that
    // left the sky alone would then pass.
    Camera::Main(world.world())->clearColor = {1, 0, 0, 1};
    StepIn();
    ExpectLook(world, GetParam().look);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelLookTest,
    ::testing::Values(
        LookCase{"its_own", kForestLook,
                 {{0.5f, 0.6f, 0.7f, 1}, 12, 70, {0.6f, 0.6f, 0.5f, 1}, {0.4f, 0.6f, 0.9f, 1}, "MainTheme"}},
        LookCase{"the_dungeons_when_it_sets_nothing", "",
                 {{0.02f, 0.02f, 0.03f, 1}, 4, 18, {0.22f, 0.2f, 0.24f, 1}, {0, 0, 0, 1}, "Spooky"}}),
    [](const ::testing::TestParamInfo<LookCase>& row) { return std::string(row.param.name); });

TEST_F(MovementTriggersTest, ALoopTheLibraryLacksIsReportedAndTheUsualOnePlays) {
    // Cleared before Start because the error is expected while the scene comes up, before the hero
    // has entered the level.
    Log::Clear();
    Start(Placed("LevelTrigger", R"("LevelTrigger.ambientLoop": "Birdsong")", "Forest"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Forest: LevelTrigger.ambientLoop \"Birdsong\""));
    StepIn();
    EXPECT_EQ(world.TimesPlayed("Forest"), 1);
}

// The light switch dims and brings back whatever light the level in force has; so do two
// switches (the Dungeon has one in the gallery and one on level 8), both answering the keys.
class LightSwitchTest : public MovementTriggersTest, public ::testing::WithParamInterface<int> {};

TEST_P(LightSwitchTest, TheLightSwitchBringsBackTheLevelsOwnLightAndADimmedSwitchStaysDimmed) {
    const char* theSwitch = R"({"template": "AmbientSwitch", "position": [40, 0, 40]})";
    const char* another = R"({"template": "AmbientSwitch", "position": [80, 0, 40]})";
    const Color levelLight{0.6f, 0.6f, 0.5f, 1};
    Start(Placed("LevelTrigger", kForestLook, "Level 3") + ", " + theSwitch + (GetParam() == 2 ? std::string(", ") + another : ""));
    // Makes sure the scene really holds one or two switches, so the "two" run cannot pass with a
    // single one.
    ASSERT_EQ(world.world().FindObjectsOfType<game::AmbientLight>().size(), static_cast<std::size_t>(GetParam()));
    const RenderSettings& settings = *RenderSettings::Find(world.world());
    // Either switch will do for reading Dark, as both come from the same template with no fields
    // set.
    const game::AmbientLight& ambient = *world.world().FindObjectOfType<game::AmbientLight>();
    const auto tap = [&](const char* key) {
        world.Input().PressKey(key);
        world.Frames(1);
        world.Input().ReleaseKey(key);
        world.Seconds(0.2);
    };
    const auto lightIs = [&](const Color& expected) { return glm::distance(settings.ambientColor, expected) < 1e-5f; };
    StepIn();
    EXPECT_TRUE(lightIs(levelLight));
    tap("w");
    EXPECT_TRUE(lightIs(ambient.Dark));
    tap("e");
    EXPECT_TRUE(lightIs(levelLight));

    tap("w");
    // Re-entering applies the level's settings again while the light is dimmed. The light has to
    // stay at Dark, and the next "e" still has to bring back the level's colour.
    hero->TeleportTo({0, 0, 0}, 0); // leave and come in again, dimmed
    world.Frames(2);
    StepIn();
    EXPECT_TRUE(lightIs(ambient.Dark));
    tap("e");
    EXPECT_TRUE(lightIs(levelLight));
}

INSTANTIATE_TEST_SUITE_P(Switches, LightSwitchTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& count) { return count.param == 1 ? "one" : "two"; });

TEST_F(MovementTriggersTest, ALevelTriggerFiresAgainEachTimeTheHeroComesBack) {
    Start(Placed("LevelTrigger", R"("LevelTrigger.Level": 2)", "Level 2"));
    StepIn();
    // A value the trigger does not set, so reading 2 at the end proves that the second entry wrote
    // it. The loop's count of two shows the same for the sound.
    GameManager::Instance->Level = 5;
    for (const char* key : {"x", "s"}) { // out and back in
        world.Input().PressKey(key);
        world.Frames(1);
        world.Input().ReleaseKey(key);
        world.Seconds(0.5);
    }
    EXPECT_EQ(GameManager::Instance->Level, 2);
    EXPECT_EQ(world.TimesPlayed("Spooky"), 2);
}

} // namespace
