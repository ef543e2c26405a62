// The audio manager: sounds by name through three libraries, volume channels, and fade-outs.

#include "game/audio/AudioManager.h"
#include "game/audio/SoundLibrary.h"
#include "tests/game/support/GameWorld.h"

#include <gtest/gtest.h>

#include <map>

using namespace engine;
using game::AudioManager;
using testing_support::GameWorld;

namespace {

using Channel = AudioManager::AudioChannel;

struct AudioManagerTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(world.Load(
            "Sound", R"({"objects": [{"generate": "AudioManager", "file": "audio/sounds.json"}]})"));
        world->Randomness().Reseed(7);
        audio = AudioManager::Instance.Get();
        ASSERT_NE(audio, nullptr);
    }
    const PlayedVoice& Last(std::string_view clip) { return *world.Sounds().Played(clip).back(); }
    GameWorld world;
    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, ANameWithThreeClipsPicksEachAboutAThirdOfTheTime) {
    std::map<std::string, int> picks;
    for (int i = 0; i < 3000; ++i)
        audio->PlaySound2D("FootStep");
    for (const PlayedVoice& voice : world.Sounds().Log())
        ++picks[voice.clip];
    ASSERT_EQ(picks.size(), 3u);
    for (const auto& [clip, count] : picks)
        EXPECT_NEAR(count, 1000, 120) << clip;
}

TEST_F(AudioManagerTest, EffectsOverlapAndAnUnknownNamePlaysNothing) {
    audio->PlaySound2D("Key");
    audio->PlaySound2D("Key");
    audio->PlaySound2D("NoSuchSound");
    EXPECT_EQ(world.TimesPlayed("Key"), 2);
    EXPECT_EQ(world.Sounds().Log().size(), 2u);
}

TEST_F(AudioManagerTest, AmbientVolumeZeroSilencesTheLoopWithoutStoppingIt) {
    audio->PlayAmbient("Forest", 0);
    world.Frames(1);
    audio->SetVolume(0, Channel::Ambient);
    world.Frames(1);
    EXPECT_TRUE(audio->ambientSource->IsPlaying());
    EXPECT_EQ(Last("Forest").volumeChanges.back(), 0);
    audio->SetVolume(1, Channel::Ambient);
    world.Frames(1);
    EXPECT_EQ(Last("Forest").volumeChanges.back(), 1);
}

TEST_F(AudioManagerTest, AfterAMusicFadeTheNextTrackPlaysAtFullChannelVolume) {
    audio->PlayMusic("GameOver", 0);
    world.Frames(1);
    audio->FadeOutMusic();
    world.Seconds(1.1);
    EXPECT_FALSE(audio->musicSource->IsPlaying());
    EXPECT_EQ(audio->musicSource->volume, 1);
    audio->PlayMusic("GameOver", 0);
    world.Frames(1);
    EXPECT_TRUE(audio->musicSource->IsPlaying());
    EXPECT_EQ(Last("GameOver").volume, 1);
}

TEST_F(AudioManagerTest, AfterAnAmbientFadeANewLoopPlaysSilentlyUntilTheNextSetVolume) {
    audio->PlayAmbient("Forest", 0);
    world.Frames(1);
    audio->FadeOutAmbient();
    world.Seconds(1.1);
    EXPECT_TRUE(audio->ambientSource->IsPlaying());
    audio->PlayAmbient("Spooky", 0);
    world.Frames(1);
    EXPECT_EQ(Last("Spooky").volume, 0);
    audio->SetVolume(1, Channel::Master);
    world.Frames(1);
    EXPECT_EQ(Last("Spooky").volumeChanges.back(), 1);
}

TEST(SoundLibrary, ADuplicateNameStopsTheTableThere) {
    GameWorld world;
    ASSERT_TRUE(world.Load(
        "Dup", R"({"objects": [{"name": "Lib", "components": [{"type": "SoundLibrary", "soundGroups": [
        {"name": "A", "clip": ["Key"]}, {"name": "B", "clip": ["Key"]}, {"name": "A", "clip": ["Ping"]}, {"name": "C", "clip": ["Ping"]}]}]}]})"));
    auto* library = world->Find("Lib")->GetComponent<game::SoundLibrary>();
    EXPECT_FALSE(library->GetClipFromName("B").Empty());
    EXPECT_EQ(library->GetClipFromName("A").name, "Key");
    EXPECT_TRUE(library->GetClipFromName("C").Empty());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "\"A\" is used twice"));
}

} // namespace
