// The window's sound through SDL_mixer on SDL's dummy driver (no sound card needed): the mixer
// runs in the game's own sound format, so its clips play from their samples with no copy, and a
// clip in another format is kept converted at its exact size.
#ifdef DRASKMERE_HAS_WINDOW

#include "backends/sdl/SdlAudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavReader.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <unistd.h>
#include <iterator>
#include <vector>

namespace {

engine::AudioClip Tone(const char* name, int channels, int sampleRate, int frames) {
    engine::AudioClip clip;
    clip.name = name;
    clip.channels = channels;
    clip.sampleRate = sampleRate;
    clip.samples.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = static_cast<std::int16_t>((i % 64) * 200 - 6400);
    clip.length = static_cast<double>(frames) / sampleRate;
    return clip;
}

class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(backend.Open());
    }
    sdl::SdlAudioBackend backend;
};

TEST_F(SdlAudioBackendTest, TheMixerRunsInTheGameSoundsFormat) {
    EXPECT_EQ(backend.Frequency(), 22050);
    EXPECT_EQ(backend.Channels(), 1);
}

// Each row: a clip of 11025 frames (half a second at the mixer's rate) in some format, and the
// bytes a played clip keeps beside its own samples.
TEST_F(SdlAudioBackendTest, AClipKeepsNoCopyInTheMixerFormatAndAnExactOneOtherwise) {
    struct Case {
        const char* name;
        int channels, sampleRate, frames;
        std::size_t keptBytes; // 2 bytes a frame once mono at 22050 Hz
    };
    const Case cases[] = {
        {"mono 22050", 1, 22050, 11025, 0},
        {"stereo 22050", 2, 22050, 11025, 11025 * 2},
        {"mono 44100", 1, 44100, 22050, 11025 * 2},
        {"stereo 44100", 2, 44100, 22050, 11025 * 2},
    };
    // Clips live as long as the backend's voices, as the world's library keeps them.
    std::vector<engine::AudioClip> clips;
    for (const Case& c : cases)
        clips.push_back(Tone(c.name, c.channels, c.sampleRate, c.frames));
    std::size_t keptBefore = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const engine::AudioClip& clip = clips[i];
        engine::VoiceStart start;
        start.clip = &clip;
        const engine::VoiceId voice = backend.StartVoice(start);
        ASSERT_NE(voice, 0u);
        EXPECT_TRUE(backend.IsVoicePlaying(voice));
        // A second voice of the same clip shares what the first made.
        const engine::VoiceId again = backend.StartVoice(start);
        EXPECT_NE(again, 0u);
        const std::size_t kept = backend.ConvertedBytes() - keptBefore;
        // The resampler may round the length by a frame or two.
        EXPECT_NEAR(static_cast<double>(kept), static_cast<double>(c.keptBytes), 8.0);
        backend.StopVoice(voice);
        backend.StopVoice(again);
        EXPECT_FALSE(backend.IsVoicePlaying(voice));
        keptBefore = backend.ConvertedBytes();
    }
}

// A long track in the mixer's format plays from its file, holding no copy, to its end; one in
// another format is read whole and kept converted at its exact size.
TEST_F(SdlAudioBackendTest, ALongTrackStreamsFromItsFileOrIsReadWholeInAnotherFormat) {
    struct Case {
        const char* name;
        int sampleRate;
        std::size_t keptBytes;
    };
    const Case cases[] = {{"streamed", 22050, 0}, {"read whole", 44100, 2205 * 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A tenth of a second, written as a WAV file and known by its layout only.
        engine::AudioClip tone = Tone(c.name, 1, c.sampleRate, c.sampleRate / 10);
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / fmt::format("draskmere-stream-{}-{}.wav", getpid(), c.sampleRate);
        {
            std::ofstream out(file, std::ios::binary);
            auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
            auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
            const auto bytes = static_cast<std::uint32_t>(tone.samples.size() * 2);
            out.write("RIFF", 4);
            u32(36 + bytes);
            out.write("WAVEfmt ", 8);
            u32(16);
            u16(1);
            u16(1);
            u32(static_cast<std::uint32_t>(c.sampleRate));
            u32(static_cast<std::uint32_t>(c.sampleRate) * 2);
            u16(2);
            u16(16);
            out.write("data", 4);
            u32(bytes);
            out.write(reinterpret_cast<const char*>(tone.samples.data()), bytes);
        }
        engine::AudioClip track;
        track.name = c.name;
        std::string error;
        ASSERT_TRUE(engine::ReadWavFileLayout(file, track, error)) << error;
        const std::size_t keptBefore = backend.ConvertedBytes();
        engine::VoiceStart start;
        start.clip = &track;
        const engine::VoiceId voice = backend.StartVoice(start);
        ASSERT_NE(voice, 0u);
        EXPECT_TRUE(backend.IsVoicePlaying(voice));
        EXPECT_NEAR(static_cast<double>(backend.ConvertedBytes() - keptBefore), static_cast<double>(c.keptBytes), 8.0);
        // The dummy device plays in real time: a tenth of a second later the track has ended.
        for (int wait = 0; wait < 100 && backend.IsVoicePlaying(voice); ++wait) {
            SDL_Delay(10);
            backend.Advance(0.01);
        }
        EXPECT_FALSE(backend.IsVoicePlaying(voice));
        std::filesystem::remove(file);
    }
}

} // namespace

#endif
