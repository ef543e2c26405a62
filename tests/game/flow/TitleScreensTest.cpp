// The intro, the death screen and the outro as the game ships them: their texts and sounds, how
// long each lasts, and a key cutting each one short into the main menu.

#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"
#include "game/flow/EasyFader.h"
#include "game/flow/IntroText.h"
#include "tests/game/support/GameWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using game::EasyFader;
using testing_support::GameWorld;

namespace {

const char* const kQuietMenu = R"({"objects": [{"name": "Menu Marker"}]})";

// The screen's scene loaded now, with a main menu that does nothing of its own.
bool OpenScreen(GameWorld& world, const char* scene) {
    world.content().AddScene("MainMenu", kQuietMenu);
    return world->LoadSceneNow(scene);
}

TEST(TitleScreens, EachEndsInTheMainMenuOnTimeOrTwoSecondsAfterAKey) {
    struct Case {
        const char* scene;
        double lasts; // seconds without a key: its own time, then the 2 s fade
    };
    const Case cases[] = {{"Intro", 12 + 2}, {"HeroDies", 6 + 2}, {"Outro", 5 + 5 + 6 + 2}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.scene);
        {
            GameWorld world;
            ASSERT_TRUE(OpenScreen(world, each.scene));
            world.Seconds(each.lasts - 0.1);
            EXPECT_EQ(world->ActiveSceneName(), each.scene);
            world.Seconds(0.2);
            EXPECT_EQ(world->ActiveSceneName(), "MainMenu");
        }
        {
            GameWorld world;
            ASSERT_TRUE(OpenScreen(world, each.scene));
            world.Seconds(1);
            world.Input().PressKey("space");
            world.Frames(1);
            world.Input().ReleaseKey("space");
            world.Seconds(1.9);
            EXPECT_EQ(world->ActiveSceneName(), each.scene);
            world.Seconds(0.2);
            EXPECT_EQ(world->ActiveSceneName(), "MainMenu");
        }
    }
}

TEST(TitleScreens, TheIntroTypesItsLineWithOneSoundPerCharacterThenFadesTheTitleIn) {
    GameWorld world;
    ASSERT_TRUE(OpenScreen(world, "Intro"));
    const Text& studio = *game::IntroText1::screenText;
    const Text& title = *game::IntroText2::screenText;
    const Text& subtitle = *game::IntroText3::screenText;
    world.Seconds(1);
    EXPECT_EQ(studio.text, "Brann"); // a character every frame and 0.2 s, from 0.1 s
    world.Seconds(3.4);
    EXPECT_EQ(studio.text, "Brannock\nPresents");
    // Seventeen characters, the line break among them; there is no space to stay silent for.
    EXPECT_EQ(world.TimesPlayed("TypeWriter"), 17);
    EXPECT_EQ(title.text, "");
    world.Seconds(2.1); // 6.5 s: half-way through the 4 s fade from 4.5 s
    EXPECT_EQ(title.text, "Draskmere");
    EXPECT_EQ(subtitle.text, "Ombrisk..");
    EXPECT_NEAR(title.color.w, 0.5f, 0.02f);
    EXPECT_NEAR(subtitle.color.w, 0.5f, 0.02f);
    world.Seconds(2.1);
    EXPECT_EQ(title.color.w, 1);
    EXPECT_EQ(world.TimesPlayed("TypeWriter"), 17);
}

TEST(TitleScreens, AKeyHeldAsTheDeathScreenStartsEndsItThroughTheFadeNotAtOnce) {
    GameWorld world;
    world.Input().PressKey("s"); // still walking when the hero died
    ASSERT_TRUE(OpenScreen(world, "HeroDies"));
    world.Frames(2);
    EXPECT_EQ(world.TimesPlayed("Organ"), 1);
    EXPECT_EQ(world->FindObjectOfType<Animator>()->CurrentState(), "ThombStone");
    world.Seconds(1);
    EXPECT_EQ(world->ActiveSceneName(), "HeroDies");
    EXPECT_NEAR(EasyFader::instance->alpha, 0.5f, 0.05f);
    world.Seconds(1.1);
    EXPECT_EQ(world->ActiveSceneName(), "MainMenu");
}

TEST(TitleScreens, TheOutroShowsItsTextsToItsMusicAndFadesTheMusicOutAtTheEnd) {
    GameWorld world;
    ASSERT_TRUE(OpenScreen(world, "Outro"));
    world.Frames(1);
    const auto music = world.Sounds().Played("GameOver");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_DOUBLE_EQ(music[0]->delay, 1);
    const Text& text = *game::IntroText2::screenText;
    world.Seconds(3);
    EXPECT_EQ(text.text, "Game Over..");
    EXPECT_EQ(text.color.w, 1);
    world.Seconds(3); // 6 s: half-way out
    EXPECT_NEAR(text.color.w, 0.5f, 0.02f);
    world.Seconds(5); // 11 s: the dedication, half-way in
    EXPECT_NE(text.text.find("cat"), std::string::npos);
    EXPECT_NEAR(text.color.w, 0.5f, 0.02f);
    EXPECT_TRUE(music[0]->volumeChanges.empty());
    world.Seconds(6); // the ending has begun at 16 s
    ASSERT_FALSE(music[0]->volumeChanges.empty());
    EXPECT_LT(music[0]->volumeChanges.back(), 1);
}

} // namespace
