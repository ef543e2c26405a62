// The wizard's scenes, his text panel, the cat's meetings and the story's one-shot volumes, in a
// small world: the hero, a HUD with the message line, the wizard's panel and the story's things.

#include "engine/physics/Collider.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/HideUI.h"
#include "game/save/SaveDocument.h"
#include "game/save/SaveRecord.h"
#include "game/story/Cat.h"
#include "game/story/StoryTriggers.h"
#include "game/story/WizText.h"
#include "game/story/Wizard.h"
#include "tests/game/support/GameWorld.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <string>

using namespace engine;
using testing_support::GameWorld;

namespace {

constexpr Vector3 kAway{0, 0, -20};
constexpr Vector3 kParked{0, -100, 0};
constexpr float kNear = 0.15f; // what the cat walks in the frames between entry and start

class StoryWorld : public GameWorld {
public:
    // The story scene with `things` (JSON objects, comma-separated) beside it, after one frame.
    bool LoadStory(const std::string& things) {
        game::Wizard::skipOpening = false;
        content().AddScene("Outro", R"({"objects": [{"name": "Outro Marker"}]})");
        const std::string scene = fmt::format(R"({{"objects": [
            {{"name": "Game Manager", "components": [{{"type": "GameManager"}}]}},
            {{"generate": "AudioManager", "file": "audio/sounds.json"}},
            {{"template": "Hero", "position": [0, 0, -20], "rotation": [0, 90, 0]}},
            {{"name": "Canvas", "components": [{{"type": "Canvas"}},
                {{"type": "HideUI", "userInterface": {{"ref": "hud"}}, "otherControls": [{{"ref": "pages"}}]}}],
              "children": [
                {{"name": "HUD", "id": "hud", "components": [{{"type": "RectTransform"}}],
                  "children": [{{"template": "MessageLine"}}, {{"template": "Compass"}}]}},
                {{"template": "PageControls", "id": "pages", "position": [0, 30, 0]}},
                {{"template": "WizardBackdrop", "id": "backdrop"}},
                {{"template": "WizardPanel", "set": {{"WizText.Backdrop": {{"ref": "backdrop"}}}}}}]}},
            {}]}})",
                                              things);
        if (!Load("Story", scene)) return false;
        Frames(1);
        return true;
    }
    GameObject& Hero() { return *world().FindWithTag("Hero"); }
    // Puts the hero somewhere and lets the physics see it.
    void HeroTo(const Vector3& place) {
        Hero().transform().SetPosition(place);
        Frames(2);
    }
    GameObject& Thing(const std::string& path) { return *world().Find(path); }
    bool Frozen() { return game::GameManager::Instance->freezePlayerInput(); }
    float HudY() { return Thing("Canvas/HUD").transform().LocalPosition().y; }
    float PageControlsY() { return Thing("Canvas/Page Controls").transform().LocalPosition().y; }
    // The heading the compass shows, in degrees.
    float CompassHeading() { return Thing("Canvas/HUD/Compass").GetComponent<RawImage>()->uvRect.x * 360; }
    Text& Panel() { return *game::WizText::Instance->WizardText; }
    // The backdrop's opacity as a share of its full strength.
    float Backdrop() {
        const game::WizText& panel = *game::WizText::Instance;
        return panel.Backdrop->color.w / panel.BackdropOpacity;
    }
    const std::string& Message() { return Thing("Canvas/HUD/Message").GetComponent<Text>()->text; }
};

game::ISaveable& SaveableOf(GameObject& thing) {
    return *dynamic_cast<game::ISaveable*>(thing.GetComponent<game::CollidableHero>());
}

// A component's record written into a save document and read back from it, as a save and a
// continue carry it.
game::SaveRecord ThroughTheSaveFile(const game::SaveRecord& record) {
    game::StateDictionary state;
    auto entity = std::make_shared<game::EntityRecord>();
    entity->components.emplace_back("Thing", record);
    state.Set("thing", entity);
    auto written = game::WriteSaveDocument(state);
    EXPECT_TRUE(written) << written.error;
    auto read = game::ReadSaveDocument(written ? *written : "");
    EXPECT_TRUE(read) << read.error;
    return read ? (*read->Find("thing"))->components.front().second : game::SaveRecord{};
}

constexpr const char* kOpening =
    R"({"template": "Wizard", "name": "Wizard", "position": [0, 0, 4], "rotation": [0, 180, 0]})";

TEST(WizardOpening, FreezesTheHeroHidesTheHudSpeaksTheQuestAndGivesAllBackOnce) {
    StoryWorld world;
    ASSERT_TRUE(world.LoadStory(kOpening));
    GameObject& figure = world.Thing("Wizard/Wizard Figure");
    EXPECT_FALSE(figure.ActiveSelf());
    world.HeroTo({0, 0, 8});
    world.Frames(1);
    EXPECT_TRUE(world.Frozen());
    EXPECT_EQ(world.HudY(), 2000);
    EXPECT_EQ(world.PageControlsY(), 2030) << "the controls beside the HUD go with it";
    EXPECT_TRUE(world.Thing("Canvas/Wizard Text").ActiveSelf());

    world.Input().PressKey("s"); // frozen: no step
    world.Seconds(0.6);
    world.Input().ReleaseKey("s");
    EXPECT_EQ(world.Hero().transform().Position(), Vector3(0, 0, 8));
    EXPECT_NEAR(world.Hero().transform().EulerAngles().y, 180, 1e-3) << "turned the way the wizard is";
    EXPECT_NEAR(world.CompassHeading(), 180, 1e-3) << "the compass follows the wizard's turn";
    GameObject* puff = world->Find("Wizard Puff(Clone)");
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(puff->transform().Position(), Vector3(0, 1, 4)) << "where he shows up, a cell before the hero";

    const struct {
        double at; // seconds since the hero entered
        const char* line;
    } lines[] = {
        {3.5, "There you are! My favorite apprentice.\nI've been looking for you all morning."},
        {9.5, "Listen up!\nMy beloved cat has disappeared.\nI last saw her near the windmill in the "
              "southeastern parts of the forest."},
        {15.5, "Please find her! This will be your final \ntest to become a true wizard.."},
    };
    double now = 0.65;
    for (const auto& line : lines) {
        world.Seconds(line.at - now);
        now = line.at;
        EXPECT_EQ(world.Panel().text, line.line) << "at " << line.at << " s";
        EXPECT_TRUE(figure.ActiveSelf());
        EXPECT_TRUE(world.Frozen());
    }
    world.Seconds(23 - now);
    EXPECT_FALSE(world.Frozen());
    EXPECT_EQ(world.HudY(), 0);
    EXPECT_EQ(world.PageControlsY(), 30);
    EXPECT_FALSE(world.Thing("Canvas/Wizard Text").ActiveSelf());
    EXPECT_FALSE(figure.ActiveSelf());
    EXPECT_EQ(world.Thing("Wizard").transform().Position(), kParked);
    EXPECT_EQ(world.TimesPlayed("EnemyDie"), 2); // the puffs he comes and goes in
    EXPECT_EQ(world.TimesPlayed("WizardSpeak"), 3);

    // The scene is spent: back on the cell, nothing plays and the hero stays free.
    world.Sounds().Clear();
    world.HeroTo(kAway);
    world.HeroTo({0, 0, 8});
    world.Seconds(4);
    EXPECT_FALSE(world.Frozen());
    EXPECT_EQ(world.TimesPlayed("EnemyDie"), 0);
}

// A start with the opening skipped (GameWorld's, as the scripts' own) has the wizard parked and
// spent before anything runs.
TEST(WizardOpening, ASkippedOpeningIsParkedAndSpentFromTheStart) {
    StoryWorld world;
    ASSERT_TRUE(world.Load("Story", fmt::format(R"({{"objects": [{}]}})", kOpening)));
    world.Frames(1);
    EXPECT_EQ(world.Thing("Wizard").transform().Position(), kParked);
    EXPECT_TRUE(world.Thing("Wizard").GetComponent<game::Wizard>()->Activated);
}

// A new game with the opening skipped starts as one whose opening has played: the hero where
// and as he stands once the wizard has gone (turned to face the way the scene faced him), free,
// with the HUD in place, the scene spent.
TEST(WizardOpening, SkippingTheOpeningLeavesTheStateThatPlayingItLeaves) {
    struct EndState {
        Vector3 position, angles;
        bool frozen, hudHidden, activated;
    };
    const auto endOfOpening = [](bool skipped) {
        GameWorld world;
        world.UseDungeonOf({"forest"}); // the opening plays in the forest's glade
        game::Wizard::skipOpening = skipped;
        EXPECT_TRUE(world->LoadSceneNow("Dungeon"));
        world.Seconds(skipped ? 0.1 : 40);
        const GameObject& hero = *world->FindWithTag("Hero");
        const auto* wizard = world->FindObjectOfType<game::Wizard>();
        return EndState{hero.transform().Position(), hero.transform().EulerAngles(),
                        game::GameManager::PlayerInputFrozen(), game::HideUI::HudHidden(),
                        wizard && wizard->Activated};
    };
    const EndState played = endOfOpening(false);
    const EndState skipped = endOfOpening(true);
    EXPECT_TRUE(played.activated);
    EXPECT_LT(glm::distance(skipped.position, played.position), 0.01f);
    EXPECT_LT(glm::distance(skipped.angles, played.angles), 0.01f);
    EXPECT_EQ(skipped.frozen, played.frozen);
    EXPECT_EQ(skipped.hudHidden, played.hudHidden);
    EXPECT_EQ(skipped.activated, played.activated);
}

TEST(WizText, ALineFadesInHoldsSixSecondsAndFadesOutAndANewLineReplacesIt) {
    StoryWorld world;
    ASSERT_TRUE(world.LoadStory(R"({"name": "Nothing"})"));
    game::WizText& panel = *game::WizText::Instance;
    ASSERT_TRUE(panel.Backdrop);
    EXPECT_EQ(world.Backdrop(), 0);
    panel.wiz("One", 0.5f);
    world.Seconds(0.25);
    EXPECT_EQ(world.Panel().text, "One");
    EXPECT_NEAR(world.Panel().color.w, 0.5f, 0.05f);
    EXPECT_NEAR(world.Backdrop(), world.Panel().color.w, 1e-5f) << "the backdrop fades with the line";
    world.Seconds(3);
    EXPECT_EQ(world.Panel().color.w, 1);
    EXPECT_NEAR(world.Backdrop(), 1, 1e-5f);

    panel.wiz("Two", 0.5f); // cuts "One" off within its hold and starts from clear
    EXPECT_EQ(world.Panel().text, "Two");
    EXPECT_LT(world.Panel().color.w, 0.05f);
    world.Seconds(6.4); // faded in, held
    EXPECT_EQ(world.Panel().color.w, 1);
    EXPECT_TRUE(panel.CoroutineRun);
    world.Seconds(0.35); // half way out
    EXPECT_NEAR(world.Panel().color.w, 0.5f, 0.1f);
    world.Seconds(0.4);
    EXPECT_EQ(world.Panel().color.w, 0);
    EXPECT_EQ(world.Backdrop(), 0);
    EXPECT_FALSE(panel.CoroutineRun);

    panel.wiz("Three", 0.5f);
    world.Seconds(1);
    panel.wiz("", 0); // blanks the panel at once
    world.Frames(1);
    EXPECT_EQ(world.Panel().text, "");
    EXPECT_EQ(world.Backdrop(), 0) << "no backdrop behind an empty line";

    panel.Static("Still", 2);
    world.Seconds(1);
    EXPECT_EQ(world.Panel().text, "Still");
    EXPECT_EQ(world.Panel().color.w, 1);
    world.Seconds(1.1);
    EXPECT_EQ(world.Panel().text, "");
    EXPECT_EQ(world.Backdrop(), 0);
}

// The opening's longest line takes four lines at the panel's size (one wrapped); the dark backing
// must lie behind all of them, not only the middle two.
TEST(WizText, TheBackdropLiesBehindTheWholeTextBox) {
    StoryWorld world;
    ASSERT_TRUE(world.LoadStory(R"({"name": "Nothing"})"));
    const UiRect text = world.Thing("Canvas/Wizard Text").GetComponent<RectTransform>()->WorldRect();
    const UiRect backdrop = world.Thing("Canvas/Wizard Backdrop").GetComponent<RectTransform>()->WorldRect();
    ASSERT_GT(text.Height(), 0);
    EXPECT_LE(backdrop.min.x, text.min.x);
    EXPECT_LE(backdrop.min.y, text.min.y);
    EXPECT_GE(backdrop.Max().x, text.Max().x);
    EXPECT_GE(backdrop.Max().y, text.Max().y);
}

TEST(WizardEnd, TheCatTurnsIntoTheWizardAndTheGameFadesToTheOutroWithTheHeroFrozen) {
    StoryWorld world;
    ASSERT_TRUE(world.LoadStory(R"(
        {"template": "WizardEnd", "name": "Closing", "id": "closing", "position": [-4, 0, 8],
         "rotation": [0, 270, 0], "active": false},
        {"template": "WizardEndTrigger", "name": "Closing Trigger", "position": [0, 0, 8],
         "set": {"WizardEndTrigger.Wizzard": {"ref": "closing"}}})"));
    world.HeroTo({0, 0, 8});
    GameObject& closing = world.Thing("Closing");
    EXPECT_TRUE(closing.ActiveSelf());
    EXPECT_FALSE(world.Thing("Closing Trigger").GetComponent<Collider>()->Enabled());
    world.Seconds(0.5);
    EXPECT_FALSE(world.Frozen()) << "the scene waits a second first";

    GameObject& cat = world.Thing("Closing/Cat Figure");
    GameObject& wizard = world.Thing("Closing/Wizard Figure");
    world.Seconds(2.5); // 3 s
    EXPECT_TRUE(world.Frozen());
    EXPECT_EQ(world.HudY(), 2000);
    EXPECT_NEAR(world.Hero().transform().EulerAngles().y, 270, 1e-3);
    EXPECT_TRUE(cat.ActiveSelf());
    EXPECT_FALSE(wizard.ActiveSelf());
    world.Seconds(4); // 7 s
    EXPECT_FALSE(cat.ActiveSelf());
    EXPECT_TRUE(wizard.ActiveSelf());
    EXPECT_EQ(world.TimesPlayed("Meow"), 1);
    world.Seconds(2); // 9 s
    EXPECT_EQ(world.Panel().text, "Ah! You made it!\nBut I tricked you a bit..");
    world.Seconds(12); // 21 s
    EXPECT_EQ(
        world.Panel().text,
        "I will leave you know!\nStep out into the world and use your\nnewfound knowledge in the best way..");
    world.Seconds(7.5); // 28.5 s: gone, the screen going black
    EXPECT_EQ(closing.transform().Position(), kParked);
    EXPECT_FALSE(world.Thing("Canvas/Wizard Text").ActiveSelf());
    EXPECT_TRUE(world.Frozen());
    EXPECT_EQ(world.HudY(), 2000);
    EXPECT_EQ(world->ActiveSceneName(), "Story");
    EXPECT_EQ(world.TimesPlayed("WizardSpeak"), 3);
    world.Seconds(1.5); // 30 s
    EXPECT_EQ(world->ActiveSceneName(), "Outro");
}

// Each story volume fires once however often the hero walks in, switches itself off, and stays
// spent through a save: the closing trigger does not switch its scene on again.
TEST(StoryVolumes, FireOnceAndStaySpentAfterALoad) {
    constexpr const char* kVolumes = R"(
        {"name": "Closing", "id": "closing", "active": false},
        {"template": "TextTrigger", "name": "Remark", "position": [0, 0, 8],
         "set": {"TextTrigger.heroText": "Paw prints!"}},
        {"template": "CatTrigger", "name": "Meowing", "position": [0, 0, 16]},
        {"template": "WizardEndTrigger", "name": "Closing Trigger", "position": [0, 0, 24],
         "set": {"WizardEndTrigger.Wizzard": {"ref": "closing"}}})";
    const struct {
        const char* volume;
        Vector3 place;
        const char* sound; // what entering plays, if anything
        const char* message;
    } cases[] = {
        {"Remark", {0, 0, 8}, "Secret", "Paw prints!"},
        {"Meowing", {0, 0, 16}, "Meow", ""},
        {"Closing Trigger", {0, 0, 24}, nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volume);
        game::SaveRecord spent;
        {
            StoryWorld world;
            ASSERT_TRUE(world.LoadStory(kVolumes));
            for (int entry = 0; entry < 2; ++entry) {
                world.HeroTo(c.place);
                world.HeroTo(kAway);
            }
            if (c.sound) {
                EXPECT_EQ(world.TimesPlayed(c.sound), 1);
            }
            EXPECT_EQ(world.Message(), c.message);
            EXPECT_EQ(world.Thing("Closing").ActiveSelf(), c.sound == nullptr);
            EXPECT_FALSE(world.Thing(c.volume).GetComponent<Collider>()->Enabled());
            spent = ThroughTheSaveFile(SaveableOf(world.Thing(c.volume)).SaveState());
        }
        StoryWorld world;
        ASSERT_TRUE(world.LoadStory(kVolumes));
        SaveableOf(world.Thing(c.volume)).LoadState(spent);
        EXPECT_FALSE(world.Thing(c.volume).GetComponent<Collider>()->Enabled());
        world.HeroTo(c.place);
        world.Seconds(1);
        if (c.sound) {
            EXPECT_EQ(world.TimesPlayed(c.sound), 0);
        }
        EXPECT_EQ(world.Message(), "");
        EXPECT_FALSE(world.Thing("Closing").ActiveSelf());
    }
}

// The cat's two walks with the default walk unit (4) and pace (3 s), as positions over time from
// the hero's entry: the cat faces north, so its right is east.
TEST(Cat, EachSceneWalksItsWayAtItsPaceAndParksTheCat) {
    const struct {
        int animSet;
        struct {
            double at;
            Vector3 place;
        } path[5];
    } cases[] = {
        {1, {{1.5, {2, 0, 0}}, {6, {4, 0, 0}}, {17, {12, 0, 0}}, {22, {18.667f, 0, 0}}, {23.5, kParked}}},
        {2, {{4, {0, 0, 0}}, {5.5, {0, 0, 1.333f}}, {6.5, {0, 0, 4}}, {7.9, {0, 0, 7.733f}}, {8.5, kParked}}},
        {0, {{1, {0, 0, 0}}, {10, {0, 0, 0}}, {20, {0, 0, 0}}, {25, {0, 0, 0}}, {30, {0, 0, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.animSet);
        StoryWorld world;
        ASSERT_TRUE(world.LoadStory(fmt::format(
            R"({{"template": "Cat", "name": "Cat", "set": {{"Cat.AnimSet": {}, "BoxCollider.center": [0, 0, 0]}}}})",
            c.animSet)));
        GameObject& cat = world.Thing("Cat");
        world.HeroTo({0, 0, 0});
        world.HeroTo(kAway);
        double now = 0;
        for (const auto& step : c.path) {
            world.Seconds(step.at - now);
            now = step.at;
            EXPECT_LT(glm::distance(cat.transform().Position(), step.place), kNear)
                << "at " << step.at << " s: " << cat.transform().Position().x << ", "
                << cat.transform().Position().z;
        }
        EXPECT_EQ(world.TimesPlayed("Meow"), c.animSet == 0 ? 0 : 1);
        EXPECT_TRUE(cat.GetComponent<game::Cat>()->Activated);
    }
}

// A scene that has played is parked at once by a load, out of sight, and does not play again.
TEST(StoryScenes, APlayedSceneIsParkedByALoadAndEnteringItDoesNothing) {
    const struct {
        const char* thing;
        const char* sceneObject;
    } cases[] = {
        {"Wizard", kOpening},
        {"Cat", R"({"template": "Cat", "name": "Cat", "position": [0, 0, 4], "set": {"Cat.AnimSet": 1}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.thing);
        game::SaveRecord played;
        {
            StoryWorld playing;
            ASSERT_TRUE(playing.LoadStory(c.sceneObject));
            playing.HeroTo({0, 0, 8});
            played = ThroughTheSaveFile(SaveableOf(playing.Thing(c.thing)).SaveState());
        }
        StoryWorld world;
        ASSERT_TRUE(world.LoadStory(c.sceneObject));
        SaveableOf(world.Thing(c.thing)).LoadState(played);
        EXPECT_EQ(world.Thing(c.thing).transform().Position(), kParked);
        world.HeroTo({0, 0, 8});
        world.Seconds(5);
        EXPECT_FALSE(world.Frozen());
        EXPECT_EQ(world.TimesPlayed("EnemyDie") + world.TimesPlayed("Meow"), 0);
    }
}

} // namespace
