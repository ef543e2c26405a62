#pragma once
// Sound through SDL2_mixer: each voice plays on a free mixer channel (one-shots overlap), loops
// or plays once, after its delay, at its own volume. Positioned one-shots play flat (no panning
// yet). The mixer runs in the format the game's sounds are made in (22050 Hz mono, SDL turns it
// into the device's), so a clip in that format plays straight from its own samples; a clip in
// another is converted once, on first use, and kept at its exact size. Long tracks in the
// mixer's format stream from their files (through SDL_mixer's music hook, mixed under the
// channels); one in another format is read whole and converted.
// Open() falls back to SDL's dummy driver, with a log line, when no real device opens.

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/StreamMixer.h"

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <vector>

namespace sdl {

class SdlAudioBackend final : public engine::AudioBackend {
public:
    SdlAudioBackend() = default;
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // False (logged) when not even the dummy driver opens; the backend then stays silent.
    bool Open();

    engine::VoiceId StartVoice(const engine::VoiceStart& start) override;
    void SetVoiceVolume(engine::VoiceId voice, float volume) override;
    void StopVoice(engine::VoiceId voice) override;
    bool IsVoicePlaying(engine::VoiceId voice) const override;
    void Advance(double realSeconds) override;

    // The mixer's format, as opened.
    int Frequency() const { return frequency_; }
    int Channels() const { return channels_; }
    // Bytes held by converted copies of clips (clips in the mixer's format hold none).
    std::size_t ConvertedBytes() const;

private:
    struct Voice {
        Mix_Chunk* chunk = nullptr;        // null for a streamed voice
        const engine::AudioClip* streamed = nullptr;
        int channel = -1;    // -1 while waiting for its delay; kStreamChannel once streaming
        double startsAt = 0; // on this backend's clock
        bool loop = false;
        float volume = 1;
    };
    static constexpr int kStreamChannel = -2;
    Mix_Chunk* ChunkFor(const engine::AudioClip& clip);
    // A streamed clip the mixer cannot stream (another format), read whole; null if unreadable.
    const engine::AudioClip* ReadWhole(const engine::AudioClip& clip);
    static void MixStreams(void* self, Uint8* stream, int bytes);
    bool Begin(engine::VoiceId id, Voice& voice);
    static int MixVolume(float volume);

    bool open_ = false;
    int frequency_ = 22050;
    Uint16 format_ = AUDIO_S16SYS;
    int channels_ = 1;
    double clock_ = 0;
    engine::VoiceId nextId_ = 1;
    std::map<engine::VoiceId, Voice> voices_;
    std::vector<engine::VoiceId> channelOwner_; // the voice each mixer channel was last given
    std::map<const engine::AudioClip*, Mix_Chunk*> chunks_;
    std::vector<std::vector<Uint8>> chunkData_;
    std::map<const engine::AudioClip*, std::unique_ptr<engine::AudioClip>> readWhole_;
    engine::StreamMixer streams_;
};

} // namespace sdl
