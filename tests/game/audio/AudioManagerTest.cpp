// The audio manager: sounds by name through three libraries, volume channels, and fade-outs.

#include "game/audio/AudioManager.h"
#include "game/audio/SoundLibrary.h"
#include "game/audio/SoundLibraryGenerator.h"
#include "tests/game/support/GameWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

using namespace engine;
using game::AudioManager;
using testing_support::GameWorld;

namespace {

using Channel = AudioManager::AudioChannel;

// Gives each test a world of its own with one audio manager built from the real sounds file. gtest
// constructs a new fixture per test, so volumes, fades and the log of played voices start afresh.
struct AudioManagerTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(world.Load(
            "Sound", R"({"objects": [{"generate": "AudioManager", "file": "audio/sounds.json"}]})"));
        // Seeding after the load gives the clip picks the same random sequence on every run, so
        // the counting test below cannot pass one day and fail the next.
        world->ReseedDice(7);
        audio = AudioManager::Instance.Get();
        ASSERT_NE(audio, nullptr);
    }
    // The newest voice that played `clip`. The clip must have been played already: back() on an
    // empty list has no element to give.
    const PlayedVoice& Last(std::string_view clip) { return *world.Sounds().Played(clip).back(); }
    GameWorld world;
    AudioManager* audio = nullptr;
};

// With 3000 plays over three clips each should come up about 1000 times. The standard deviation is
// about 26 (the root of 3000 x 1/3 x 2/3), so a margin of 120 catches a lopsided pick but not
// ordinary scatter.
TEST_F(AudioManagerTest, ANameWithThreeClipsPicksEachAboutAThirdOfTheTime) {
    std::map<std::string, int> picks;
    for (int i = 0; i < 3000; ++i)
        audio->PlaySound2D("FootStep");
    for (const PlayedVoice& voice : world.Sounds().Log())
        ++picks[voice.clip];
    // A clip that was never picked has no entry in the map, so the loop below would pass over it;
    // the count of entries has to be checked first.
    ASSERT_EQ(picks.size(), 3u);
    for (const auto& [clip, count] : picks)
        EXPECT_NEAR(count, 1000, 120) << clip;
}

TEST_F(AudioManagerTest, EffectsOverlapAndAnUnknownNamePlaysNothing) {
    audio->PlaySound2D("Key");
    audio->PlaySound2D("Key");
    audio->PlaySound2D("NoSuchSound");
    EXPECT_EQ(world.TimesPlayed("Key"), 2);
    // Counting the whole log, not one clip, shows that the unknown name played nothing under any
    // other clip either.
    EXPECT_EQ(world.Sounds().Log().size(), 2u);
}

TEST_F(AudioManagerTest, AmbientVolumeZeroSilencesTheLoopWithoutStoppingIt) {
    audio->PlayAmbient("Forest", 0);
    world.Frames(1);
    audio->SetVolume(0, Channel::Ambient);
    world.Frames(1);
    // Volume 0 must not end the loop: the same voice has to be there still for the later SetVolume
    // to bring it back to 1.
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
    // Just over a second, by which time the fade has to be finished and the music source stopped.
    world.Seconds(1.1);
    EXPECT_FALSE(audio->musicSource->IsPlaying());
    // The fade lowers the source's volume, so it must be put back to 1 once the music stops, or
    // the next track would start silent.
    EXPECT_EQ(audio->musicSource->volume, 1);
    audio->PlayMusic("GameOver", 0);
    world.Frames(1);
    EXPECT_TRUE(audio->musicSource->IsPlaying());
    EXPECT_EQ(Last("GameOver").volume, 1);
}

// Ambient sound differs from music here: its fade leaves the source playing at volume 0, and a new
// loop takes over that silence. Setting the master volume is enough to raise it again, without
// touching the ambient channel itself.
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

// Entries ahead of the repeated name stay usable, and "A" keeps its first clip, "Key", instead of
// taking "Ping". "C" is lost though its own name is unique, because it comes after the repeat.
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

// A library file with a mistake is refused, naming the file and what is wrong, rather than
// building a name that plays nothing or dropping what it does not know.
TEST(SoundLibraryFile, MistakesAreRefusedWithTheFileNamed) {
    // `what` labels the case in a failure, `file` is the whole text of the library file, and
    // `message` is a part of the error that must be logged.
    struct Case {
        const char* what;
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"an entry with a key too many", R"({"effects": [{"name": "Key", "clips": ["Key"], "volume": 2}]})",
         "an entry of \"effects\" has \"name\" and \"clips\" and nothing else"},
        {"an effect without clips", R"({"effects": [{"name": "Key", "clips": []}]})",
         "the effect \"Key\": \"clips\" must list at least one clip"},
        {"a list that is no list", R"({"effects": null})", "\"effects\": expected a list, got null"},
        {"music without its clip", R"({"music": [{"name": "MainTheme"}]})",
         "an entry of \"music\" has \"name\" and \"clip\" and nothing else"},
        {"an unknown section", R"({"voices": []})", "unknown key \"voices\""},
    };
    // The process id in the folder's name keeps test processes running side by side from writing
    // over each other's file.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("draskmere-sound-library-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "audio");
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the world reads it. Each case overwrites the last one's file.
        std::ofstream(root / "audio/library.json") << each.file;
        testing_support::TestWorld world(root);
        game::AddSoundLibraryGenerator(world.content());
        // The log outlives the worlds, so an error from the case before could otherwise satisfy
        // the checks below.
        Log::Clear();
        EXPECT_FALSE(world.Load(
            "Sound", R"({"objects": [{"generate": "AudioManager", "file": "audio/library.json"}]})"));
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "audio/library.json")) << Log::Lines().back().text;
        EXPECT_TRUE(Log::Contains(LogLevel::Error, each.message)) << Log::Lines().back().text;
    }
    std::filesystem::remove_all(root);
}

} // namespace
