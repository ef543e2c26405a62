// Audio sources and positioned one-shots as the recording backend hears them, and the WAV reader.
#include "engine/audio/Audio.h"
#include "engine/EngineTypes.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/StreamMixer.h"
#include "engine/audio/WavReader.h"
#include "engine/data/TypeRegistry.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace engine;
using testing_support::TestWorld;

namespace {

// Shared by the source tests: GoogleTest builds a new fixture for each test, so the world and the
// recorder's log start afresh and entry indices such as Log()[0] count from that test's own first
// sound.
class AudioTest : public ::testing::Test {
protected:
    // The recording backend goes in before anything plays, so what the tests check is the log of
    // voices the sources asked for. The silent clips carry just a length, 0.5 s for Sword and 2 s
    // for Drip, and the timings below are worked out from these two numbers.
    void SetUp() override {
        recorder = &world->System<Audio>().UseBackend<RecordingAudioBackend>();
        world->System<AudioClips>().AddSilent("Sword", 0.5);
        world->System<AudioClips>().AddSilent("Drip", 2);
        GameObject* door = world->CreateObject("Door");
        source = door->AddComponent<AudioSource>();
    }
    TestWorld world;
    RecordingAudioBackend* recorder = nullptr;
    AudioSource* source = nullptr;
};

// A one-shot's volume is the source's volume times its own scale: 0.8 alone for the first, 0.8 *
// 0.5 = 0.4 for the second. The second starts at 0.25 s, inside the first one's half second, so
// both must be sounding together.
TEST_F(AudioTest, OneShotsOverlapAndEndByThemselves) {
    source->volume = 0.8f;
    source->PlayOneShot("Sword");
    world.Seconds(0.25);
    source->PlayOneShot("Sword", 0.5f);
    world.Frames(1);
    const auto played = recorder->Played("Sword");
    ASSERT_EQ(played.size(), 2u);
    EXPECT_FALSE(played[0]->endedAt) << "the first still sounds when the second starts";
    EXPECT_FLOAT_EQ(played[0]->volume, 0.8f);
    EXPECT_FLOAT_EQ(played[1]->volume, 0.4f);
    EXPECT_EQ(played[0]->sourceName, "Door");
    EXPECT_TRUE(source->IsPlaying());
    world.Seconds(1);
    EXPECT_FALSE(source->IsPlaying());
    // The end is noticed on a frame, so it may fall up to a frame late; 0.02 s leaves room for one
    // frame of a sixtieth. Ending this way leaves `stopped` false, which sets a clip that ran out
    // apart from one cut off by Stop.
    EXPECT_NEAR(*played[0]->endedAt, played[0]->startedAt + 0.5, 0.02);
    EXPECT_FALSE(played[0]->stopped);
}

TEST_F(AudioTest, DelayedStartLoopAndStop) {
    source->clip = "Drip";
    source->loop = true;
    source->PlayDelayed(0.5);
    // The voice is logged at the call, with its delay, not when it becomes audible.
    ASSERT_EQ(recorder->Log().size(), 1u);
    const PlayedVoice& voice = recorder->Log()[0];
    EXPECT_DOUBLE_EQ(voice.delay, 0.5);
    EXPECT_TRUE(voice.loop);
    EXPECT_TRUE(source->IsPlaying()) << "waiting out its delay counts as playing";
    world.Seconds(0.25);
    EXPECT_DOUBLE_EQ(source->PlaybackTime(), 0);
    world.Seconds(5);
    EXPECT_TRUE(source->IsPlaying()) << "a loop plays on past its clip's length";
    // 5.25 s have passed since the call, of which 0.5 s was delay, so the loop has sounded for
    // 4.75 s. That is two whole rounds of the 2 s clip and 0.75 s into the third; playback time
    // wraps with the loop.
    EXPECT_NEAR(source->PlaybackTime(), std::fmod(4.75, 2.0), 0.02);

    // Play again restarts; Stop ends everything at once.
    source->Play();
    // Three entries now: the delayed loop, which Play cut off, the restarted loop and the
    // one-shot. Play replaces the source's main voice, while Stop ends one-shots as well.
    source->PlayOneShot("Sword");
    ASSERT_EQ(recorder->Log().size(), 3u);
    EXPECT_TRUE(recorder->Log()[0].stopped);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    for (const PlayedVoice& each : recorder->Log()) {
        EXPECT_TRUE(each.stopped);
        EXPECT_TRUE(each.endedAt);
    }
}

// A write to the public field reaches the sounding voice when the source next updates, hence the
// frame before the check. Switching the object off stops the voice within the call itself, with no
// frame in between.
TEST_F(AudioTest, SwitchingASourceOffStopsItAndVolumeChangesReachTheVoice) {
    source->clip = "Drip";
    source->loop = true;
    source->Play();
    source->volume = 0.25f; // written directly, as a fade does
    world.Frames(1);
    ASSERT_EQ(recorder->Log().size(), 1u);
    EXPECT_EQ(recorder->Log()[0].volumeChanges, std::vector<float>{0.25f});
    source->gameObject().SetActive(false);
    EXPECT_TRUE(recorder->Log()[0].stopped);
    source->Play(); // a switched-off source cannot play
    EXPECT_EQ(recorder->Log().size(), 1u);
}

// A fade writes `volume` and may start a sound in the same frame, before the source's Update.
TEST_F(AudioTest, AVolumeWrittenJustBeforeAPlayReachesTheVoicesAlreadySounding) {
    source->clip = "Drip";
    source->loop = true;
    source->Play();
    world.Frames(1);
    source->volume = 0.25f;
    source->PlayOneShot("Sword");
    // Two frames, so that a volume sent again on the second would show up as an extra entry in the
    // list of changes.
    world.Frames(2);
    ASSERT_EQ(recorder->Log().size(), 2u);
    EXPECT_EQ(recorder->Log()[0].volumeChanges, std::vector<float>{0.25f}) << "the loop";
    EXPECT_FLOAT_EQ(recorder->Log()[1].volume, 0.25f);
    EXPECT_TRUE(recorder->Log()[1].volumeChanges.empty()) << "the one-shot started at it";

    // Entry 0 is the old loop, entry 1 the one-shot and entry 2 the new loop. The one-shot is 0.5
    // s long and just two frames old, so it is still there to take the change.
    source->volume = 0.5f;
    source->Play(); // restarts the loop while the one-shot still sounds
    world.Frames(1);
    ASSERT_EQ(recorder->Log().size(), 3u);
    EXPECT_EQ(recorder->Log()[0].volumeChanges, std::vector<float>{0.25f}) << "stopped, not changed";
    EXPECT_EQ(recorder->Log()[1].volumeChanges, std::vector<float>{0.5f}) << "the one-shot";
    EXPECT_FLOAT_EQ(recorder->Log()[2].volume, 0.5f);
    EXPECT_TRUE(recorder->Log()[2].volumeChanges.empty());
}

// The first play would sound at 1 s but is replaced at 0.5 s, so it was never heard. The second
// waits until 0.75 s and is stopped at 1 s. Log() keeps both, while Played() leaves out the one
// that stayed silent, so tests counting sounds should use Played().
TEST_F(AudioTest, ADelayedPlayStoppedBeforeItSoundsIsLoggedButNotCountedAsPlayed) {
    source->clip = "Drip";
    source->PlayDelayed(1);
    world.Seconds(0.5);
    source->PlayDelayed(0.25); // replaces the first while it is still silent
    world.Seconds(0.5);
    source->Stop(); // the second has been sounding for a quarter second
    ASSERT_EQ(recorder->Log().size(), 2u);
    EXPECT_TRUE(recorder->Log()[0].stoppedBeforeAudible);
    EXPECT_TRUE(recorder->Log()[1].stopped);
    EXPECT_FALSE(recorder->Log()[1].stoppedBeforeAudible);
    const auto played = recorder->Played("Drip");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_DOUBLE_EQ(played[0]->delay, 0.25);
}

// The object carrying the sound must outlive the call and be gone soon after the clip: it is found
// at once, and missing after 0.6 s, just past Sword's 0.5 s.
TEST_F(AudioTest, ClipAtPointPlaysOnATemporaryObjectRemovedWhenItEnds) {
    ASSERT_TRUE(world->System<Audio>().PlayClipAtPoint("Sword", {4, 0, 8}, 0.5f));
    ASSERT_EQ(recorder->Log().size(), 1u);
    EXPECT_EQ(recorder->Log()[0].position, Vector3(4, 0, 8));
    EXPECT_FLOAT_EQ(recorder->Log()[0].volume, 0.5f);
    EXPECT_NE(world->Find("One shot audio"), nullptr);
    world.Seconds(0.6);
    EXPECT_EQ(world->Find("One shot audio"), nullptr);
    // An unknown clip plays nothing and says so once.
    EXPECT_FALSE(world->System<Audio>().PlayClipAtPoint("Nope", {0, 0, 0}));
    source->PlayOneShot("Nope");
    EXPECT_EQ(recorder->Log().size(), 1u);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "No audio clip named \"Nope\""));
}

TEST_F(AudioTest, SourcesLoadFromSceneDataAndPlayOnAwake) {
    // Types are registered before the load so that the scene's "AudioSource" can be looked up by
    // name. The voice is expected straight after Load, without stepping a frame.
    RegisterEngineTypes(TypeRegistry::Global());
    ASSERT_TRUE(world.Load("Test", R"({"objects": [{"name": "Torch", "components": [
        {"type": "AudioSource", "clip": "Drip", "volume": 0.5, "loop": true, "playOnAwake": true}]}]})"));
    ASSERT_EQ(recorder->Log().size(), 1u);
    EXPECT_EQ(recorder->Log()[0].clip, "Drip");
    EXPECT_EQ(recorder->Log()[0].sourceName, "Torch");
    EXPECT_TRUE(recorder->Log()[0].loop);
}

// The process id keeps test processes running at the same time out of each other's files. Within
// one process the same name gives the same path, so a later write replaces the earlier file.
std::filesystem::path ScratchFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("draskmere-audio-" + std::to_string(getpid()) + "-" + name);
}

// The stream is a temporary, so it is flushed and closed before the function returns and a reader
// may open the file at once. Binary mode keeps newline bytes in the samples from being translated.
void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// A WAV file in memory: 16-bit PCM with the given channels and frames of silence.
std::vector<std::uint8_t> Wav(std::uint16_t channels, std::uint16_t bits, std::uint32_t frames,
                              std::uint32_t rate = 8000) {
    std::vector<std::uint8_t> bytes;
    // Chunk tags are exactly four bytes, which is why "fmt " needs its trailing space.
    auto text = [&](const char* s) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(s[i]));
    };
    // WAV numbers are little-endian; shifting out the low byte first gives that order on any host.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const std::uint32_t dataSize = frames * channels * bits / 8;
    text("RIFF");
    // The RIFF size leaves out its own tag and size field: the 44-byte header less 8 is 36, plus
    // the samples.
    u32(36 + dataSize);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);
    u16(channels);
    u32(rate);
    u32(rate * channels * bits / 8);
    u16(static_cast<std::uint16_t>(channels * bits / 8));
    u16(bits);
    text("data");
    u32(dataSize);
    bytes.resize(bytes.size() + dataSize, 0);
    return bytes;
}

// Length is frames over rate: 4000 / 8000 = 0.5 s. Samples count every channel, so 8000 stereo
// frames give 16000. The same clip is passed to each read, so a read must replace the samples
// already there, not append to them.
TEST(WavReaderTest, ReadsSixteenBitMonoAndStereoAndRefusesTheRest) {
    AudioClip clip;
    std::string error;
    ASSERT_TRUE(ReadWavBytes(Wav(1, 16, 4000), "mono.wav", clip, error)) << error;
    EXPECT_DOUBLE_EQ(clip.length, 0.5);
    EXPECT_EQ(clip.samples.size(), 4000u);
    ASSERT_TRUE(ReadWavBytes(Wav(2, 16, 8000), "stereo.wav", clip, error)) << error;
    EXPECT_DOUBLE_EQ(clip.length, 1);
    EXPECT_EQ(clip.channels, 2);
    EXPECT_EQ(clip.samples.size(), 16000u);
    // 1000 and 384000 Hz are the lowest and highest rates accepted; 999 and 384001 are among the
    // refused cases below. Each rate divides by four, so the quarter second comes out exact.
    for (std::uint32_t rate : {1000u, 44100u, 384000u}) {
        SCOPED_TRACE(rate);
        ASSERT_TRUE(ReadWavBytes(Wav(1, 16, rate / 4, rate), "rate.wav", clip, error)) << error;
        EXPECT_EQ(clip.sampleRate, static_cast<int>(rate));
        EXPECT_DOUBLE_EQ(clip.length, 0.25);
    }

    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    // The header still promises 200 bytes of samples while 190 are there.
    std::vector<std::uint8_t> cut = Wav(1, 16, 100);
    cut.resize(cut.size() - 10);
    const Case bad[] = {{Wav(1, 8, 100), "8 bits per sample"},
                        {Wav(3, 16, 100), "3 channels"},
                        {Wav(1, 16, 100, 0), "sample rate of 0 Hz"},
                        {Wav(1, 16, 100, 999), "sample rate of 999 Hz"},
                        {Wav(1, 16, 100, 384001), "sample rate of 384001 Hz"},
                        {Wav(1, 16, 100, 0x80000000u), "sample rate of 2147483648 Hz"},
                        {cut, "runs past the end"},
                        {{'R', 'I', 'F', 'F'}, "not a WAV file"}};
    const std::filesystem::path file = ScratchFile("bad.wav");
    for (const Case& c : bad) {
        SCOPED_TRACE(c.message);
        // A refused file must leave the caller's clip as it was; the name is the mark that shows
        // it.
        AudioClip untouched;
        untouched.name = "kept";
        EXPECT_FALSE(ReadWavBytes(c.bytes, "bad.wav", untouched, error));
        EXPECT_NE(error.find("bad.wav"), std::string::npos);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(untouched.name, "kept");
        // The header alone, as a streamed track is read, is refused for the same reasons.
        WriteFile(file, c.bytes);
        // Cleared so that the message left by ReadWavBytes cannot pass for one from the layout
        // reader.
        error.clear();
        EXPECT_FALSE(ReadWavFileLayout(file, untouched, error));
        EXPECT_NE(error.find("bad.wav"), std::string::npos);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(untouched.name, "kept");
    }
}

// A track of `frames` frames whose samples all differ from their neighbours.
std::vector<std::uint8_t> Track(std::uint16_t channels, std::uint32_t frames, std::uint32_t rate,
                                std::int16_t loudest = 12000) {
    std::vector<std::uint8_t> bytes = Wav(channels, 16, frames, rate);
    // Counting the sample bytes back from the end gives the offset where they begin, just past the
    // header.
    const std::size_t data = bytes.size() - static_cast<std::size_t>(frames) * channels * 2;
    for (std::size_t i = 0; i < static_cast<std::size_t>(frames) * channels; ++i) {
        // The remainder runs from 0 to 2000, which scales to the range from -loudest to +loudest.
        // At 12000, sample 0 is -12000 and sample 1 is 37 * 12 - 12000 = -11556. As 37 and 2001
        // share no factor, no remainder recurs within 2001 samples, so a read at a wrong position
        // shows.
        const auto sample = static_cast<std::int16_t>(static_cast<int>(i * 37 % 2001) * loudest / 1000 - loudest);
        bytes[data + 2 * i] = static_cast<std::uint8_t>(sample & 0xff);
        bytes[data + 2 * i + 1] = static_cast<std::uint8_t>((sample >> 8) & 0xff);
    }
    return bytes;
}

// Streamed in blocks of an odd size, a track sounds as the same file read whole does: to its
// end once (then silence, and it no longer plays), or round and round when it loops.
TEST(StreamMixerTest, AStreamedTrackPlaysTheSamplesOfTheWholeOneLoopsAndStops) {
    struct Case {
        const char* what;
        std::uint16_t channels;
        bool loop;
        float volume;
    };
    const Case cases[] = {
        {"once", 1, false, 1},
        {"looping", 1, true, 1},
        {"once at half volume", 1, false, 0.5f},
        {"stereo, looping", 2, true, 1},
    };
    // 97 does not divide 1000, so the track's end falls inside a block: the eleventh takes 30
    // frames from the end, then 67 of silence or of the next round. The 26 blocks mixed come to
    // 2522 frames, past two full rounds.
    constexpr std::uint32_t kFrames = 1000, kBlock = 97, kMixed = 2500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path file = ScratchFile("track.wav");
        WriteFile(file, Track(c.channels, kFrames, 22050));
        AudioClip whole, streamed;
        std::string error;
        ASSERT_TRUE(ReadWavFile(file, whole, error)) << error;
        ASSERT_TRUE(ReadWavFileLayout(file, streamed, error)) << error;
        EXPECT_TRUE(streamed.samples.empty());
        ASSERT_TRUE(streamed.stream);
        EXPECT_EQ(streamed.stream->frames, kFrames);
        EXPECT_DOUBLE_EQ(streamed.length, whole.length);

        StreamMixer mixer;
        ASSERT_TRUE(mixer.Start(7, streamed, c.loop, c.volume));
        std::vector<std::int16_t> heard;
        for (std::uint32_t at = 0; at < kMixed; at += kBlock) {
            // MixInto adds to what the buffer holds, so each block starts from zero.
            std::vector<std::int16_t> block(std::size_t{kBlock} * c.channels, 0);
            mixer.MixInto(block, c.channels);
            heard.insert(heard.end(), block.begin(), block.end());
        }
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < heard.size(); ++i) {
            const std::size_t frame = i / c.channels;
            const bool sounding = c.loop || frame < kFrames;
            // The index counts samples, not frames. The whole clip holds a whole number of frames,
            // so the remainder wraps with the channels still in step.
            const std::int16_t expected =
                sounding ? static_cast<std::int16_t>(std::round(whole.samples[i % whole.samples.size()] * c.volume))
                         : std::int16_t{0};
            // Every mismatch is counted but the first three alone are printed, so one slip in
            // position does not flood the output.
            if (heard[i] != expected && wrong++ < 3) ADD_FAILURE() << "sample " << i << ": " << heard[i] << " not " << expected;
        }
        EXPECT_EQ(wrong, 0u);
        EXPECT_EQ(mixer.Playing(7), c.loop);
        mixer.Stop(7);
        EXPECT_FALSE(mixer.Playing(7));
        // Filled with 5 rather than 0, to tell a mixer that leaves the buffer alone from one that
        // clears it.
        std::vector<std::int16_t> after(kBlock, 5);
        mixer.MixInto(after, c.channels);
        EXPECT_EQ(after, std::vector<std::int16_t>(kBlock, 5)); // a stopped track adds nothing
    }
}

// Two loud tracks at once clip at the 16-bit limits instead of wrapping round.
TEST(StreamMixerTest, TracksAddUpAndClip) {
    const std::filesystem::path file = ScratchFile("loud.wav");
    WriteFile(file, Track(1, 500, 22050, 30000));
    AudioClip track;
    std::string error;
    ASSERT_TRUE(ReadWavFileLayout(file, track, error)) << error;
    AudioClip whole;
    ASSERT_TRUE(ReadWavFile(file, whole, error)) << error;
    StreamMixer mixer;
    ASSERT_TRUE(mixer.Start(1, track, false, 1));
    ASSERT_TRUE(mixer.Start(2, track, false, 1));
    std::vector<std::int16_t> block(500, 0);
    mixer.MixInto(block, 1);
    for (std::size_t i = 0; i < block.size(); ++i) {
        // Both limits are reached: sample 0 is -30000, doubled to -60000 and held at -32768, while
        // sample 54 is 29940, doubled to 59880 and held at 32767. The sum is taken as int, so it
        // cannot wrap before the clamp.
        const int sum = std::clamp(2 * whole.samples[i], -32768, 32767);
        ASSERT_EQ(block[i], sum) << "sample " << i;
    }
    EXPECT_FALSE(mixer.Start(3, whole, false, 1)); // a clip read whole has nothing to stream
}

// The library streams the long tracks and holds the short clips whole, at their exact size.
TEST(AudioClipsTest, LongTracksStreamAndShortClipsAreHeldAtTheirExactSize) {
    TestWorld world;
    const std::filesystem::path folder = ScratchFile("sounds");
    std::filesystem::create_directories(folder);
    // Nine seconds against just over one, on either side of the length at which the library turns
    // to streaming. The three extra frames make 8003 samples, an uneven count at which spare room
    // from a growing vector would show in the capacity.
    WriteFile(folder / "Tune.wav", Track(1, 9 * 8000, 8000));
    WriteFile(folder / "Clang.wav", Track(1, 8000 + 3, 8000));
    AudioClips& clips = world->System<AudioClips>();
    clips.SetFolder(folder);
    const AudioClip* tune = clips.Find("Tune");
    ASSERT_NE(tune, nullptr);
    ASSERT_TRUE(tune->stream);
    EXPECT_TRUE(tune->samples.empty());
    // Capacity, not just size, must be zero: a streamed track is to hold no sample memory at all.
    EXPECT_EQ(tune->samples.capacity(), 0u);
    EXPECT_DOUBLE_EQ(tune->length, 9);
    EXPECT_EQ(tune->stream->file, folder / "Tune.wav");
    const AudioClip* clang = clips.Find("Clang");
    ASSERT_NE(clang, nullptr);
    EXPECT_FALSE(clang->stream);
    EXPECT_EQ(clang->samples.size(), 8003u);
    EXPECT_EQ(clang->samples.capacity(), 8003u);
    // Removed last, since the streamed clip refers to its file by path.
    std::filesystem::remove_all(folder);
}

} // namespace
