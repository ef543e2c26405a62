/*
 * Plays the engine's voices through SDL_mixer. StartVoice picks one of two paths: a streamed clip
 * that already has the device's format is fed by streams_ from the music hook, and other clips
 * become a Mix_Chunk played on a mixer channel. Open must succeed first, since it fixes the
 * frequency_, format_ and channels_ both paths compare with. Advance has to be called regularly:
 * it moves clock_, starts delayed voices and removes finished ones. channelOwner_ records which
 * voice last took each channel.
 */
#include "backends/sdl/SdlAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace sdl {
namespace {
constexpr int kInitialChannels = 32;
constexpr int kMostChannels = 128;
} // namespace

SdlAudioBackend::~SdlAudioBackend() {
    if (!open_) return;
    // The hook goes first, as it calls back with a pointer to this object. The chunks are freed
    // before the members they point into, such as chunkData_, are destroyed.
    Mix_HookMusic(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [clip, chunk] : chunks_)
        Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::Open() {
    auto tryOpen = [&]() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        // No format changes allowed: SDL converts to the device itself, in small buffers, rather
        // than every clip being kept converted. 512 frames at 22050 Hz are 23 ms.
        if (Mix_OpenAudioDevice(frequency_, format_, channels_, 512, nullptr, 0) == 0) return true;
        // Without this the next SDL_InitSubSystem would only raise a count and keep the running
        // driver, ignoring a changed SDL_AUDIODRIVER.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    };
    if (!tryOpen()) {
        // Copied, because the second attempt may replace SDL's error text.
        const std::string reason = SDL_GetError();
        const char* chosen = std::getenv("SDL_AUDIODRIVER");
        if (chosen && std::strcmp(chosen, "dummy") == 0) {
            engine::Log::Errorf("Sound is off: the dummy audio driver did not open ({})", reason);
            return false;
        }
        engine::Log::Infof("No sound device opened ({}); playing to the dummy audio driver", reason);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!tryOpen()) {
            engine::Log::Errorf("Sound is off: the dummy audio driver did not open ({})", SDL_GetError());
            return false;
        }
    }
    int queriedChannels = 0;
    // Read back before the hook is installed, as MixStreams uses channels_ as soon as the first
    // block is mixed.
    Mix_QuerySpec(&frequency_, &format_, &queriedChannels);
    channels_ = queriedChannels;
    Mix_AllocateChannels(kInitialChannels);
    channelOwner_.assign(kInitialChannels, 0);
    Mix_HookMusic(&SdlAudioBackend::MixStreams, this);
    open_ = true;
    return true;
}

int SdlAudioBackend::MixVolume(float volume) {
    // Values outside 0 to 1 are clamped; 0.3 gives 0.3 * 128 = 38.4, so 38.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const engine::AudioClip& clip) {
    // Looked up by address before the sample check: ReadWhole's clips have their samples emptied
    // after conversion and must still be found here. A null entry marks a clip that cannot be
    // played, so its warning comes once.
    if (auto found = chunks_.find(&clip); found != chunks_.end()) return found->second;
    if (clip.samples.empty() || clip.channels < 1 || clip.channels > 2) return chunks_[&clip] = nullptr;
    const auto bytes = static_cast<Uint32>(clip.samples.size() * sizeof(std::int16_t));
    if (format_ == AUDIO_S16SYS && clip.channels == channels_ && clip.sampleRate == frequency_) {
        // The mixer only reads a chunk's samples, and the clip outlives this backend's voices.
        auto* samples = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(clip.samples.data()));
        return chunks_[&clip] = Mix_QuickLoad_RAW(samples, bytes);
    }
    SDL_AudioCVT convert;
    if (SDL_BuildAudioCVT(&convert, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.sampleRate, format_,
                          static_cast<Uint8>(channels_), frequency_) < 0) {
        engine::Log::Warningf("The clip \"{}\" cannot be converted for the sound device: {}", clip.name,
                              SDL_GetError());
        return chunks_[&clip] = nullptr;
    }
    std::vector<Uint8> data(static_cast<std::size_t>(bytes) *
                            static_cast<std::size_t>(std::max(convert.len_mult, 1)));
    std::memcpy(data.data(), clip.samples.data(), bytes);
    convert.buf = data.data();
    convert.len = static_cast<int>(bytes);
    if (convert.needed && SDL_ConvertAudio(&convert) != 0) {
        engine::Log::Warningf("The clip \"{}\" cannot be converted for the sound device: {}", clip.name,
                              SDL_GetError());
        return chunks_[&clip] = nullptr;
    }
    // The conversion needs room for len_mult times the clip; the kept samples need only their own
    // size (a long tune's spare room would be megabytes held for the whole game).
    const std::size_t kept = convert.needed ? static_cast<std::size_t>(convert.len_cvt) : bytes;
    data = std::vector<Uint8>(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(kept));
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(data.data(), static_cast<Uint32>(data.size()));
    // Moving the vector keeps its heap block, so the chunk's pointer stays good.
    chunkData_.push_back(std::move(data)); // the chunk points into it
    return chunks_[&clip] = chunk;
}

void SdlAudioBackend::MixStreams(void* self, Uint8* stream, int bytes) {
    // The music hook fills the block first; the channels are mixed over it.
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
    auto& backend = *static_cast<SdlAudioBackend*>(self);
    // The size comes in bytes and MixInto takes 16-bit samples: 512 stereo frames are 2048 bytes,
    // so 1024 samples.
    backend.streams_.MixInto({reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / 2},
                             backend.channels_);
}

const engine::AudioClip* SdlAudioBackend::ReadWhole(const engine::AudioClip& clip) {
    auto& slot = readWhole_[&clip];
    if (slot) return slot.get();
    auto whole = std::make_unique<engine::AudioClip>();
    whole->name = clip.name;
    std::string error;
    if (!engine::ReadWavFile(clip.stream->file, *whole, error)) {
        engine::Log::Warningf("The track \"{}\" cannot be played: {}", clip.name, error);
        // The empty slot is removed, so a later start tries the file again and ConvertedBytes
        // meets no null pointer.
        readWhole_.erase(&clip);
        return nullptr;
    }
    slot = std::move(whole);
    return slot.get();
}

std::size_t SdlAudioBackend::ConvertedBytes() const {
    std::size_t total = 0;
    for (const auto& data : chunkData_)
        total += data.capacity();
    for (const auto& [clip, whole] : readWhole_)
        total += whole->samples.capacity() * sizeof(std::int16_t);
    return total;
}

engine::VoiceId SdlAudioBackend::StartVoice(const engine::VoiceStart& start) {
    if (!open_ || !start.clip) return 0;
    const engine::AudioClip* clip = start.clip;
    const bool streamable = clip->stream && format_ == AUDIO_S16SYS && clip->channels == channels_ &&
                            clip->sampleRate == frequency_;
    if (clip->stream && !streamable && !(clip = ReadWhole(*clip))) return 0;
    Mix_Chunk* chunk = streamable ? nullptr : ChunkFor(*clip);
    if (!streamable && !chunk) return 0;
    // A track read whole only to be converted keeps the converted copy alone.
    if (auto whole = readWhole_.find(start.clip); whole != readWhole_.end()) whole->second->samples = std::vector<std::int16_t>();
    const engine::VoiceId id = nextId_++;
    // Channel -1 means not started. With clock_ at 10 and a delay of 0.5 the voice waits until
    // Advance brings clock_ to 10.5; a negative delay counts as none.
    Voice voice{chunk, streamable ? clip : nullptr, -1, clock_ + std::max(start.delaySeconds, 0.0), start.loop,
                start.volume};
    // Begun before it is stored, so the copy in voices_ carries its channel and a failed voice
    // leaves no entry.
    if (start.delaySeconds <= 0 && !Begin(id, voice)) return 0;
    voices_[id] = voice;
    return id;
}

bool SdlAudioBackend::Begin(engine::VoiceId id, Voice& voice) {
    if (voice.streamed) {
        if (!streams_.Start(id, *voice.streamed, voice.loop, voice.volume)) return false;
        voice.channel = kStreamChannel;
        return true;
    }
    int channel = Mix_PlayChannel(-1, voice.chunk, voice.loop ? -1 : 0);
    // Doubling takes the pool from 32 to 64 to 128, where it stops and further sounds are dropped.
    if (channel < 0 && static_cast<int>(channelOwner_.size()) < kMostChannels) {
        const int more = static_cast<int>(channelOwner_.size()) * 2;
        Mix_AllocateChannels(more);
        channelOwner_.resize(static_cast<std::size_t>(more), 0);
        channel = Mix_PlayChannel(-1, voice.chunk, voice.loop ? -1 : 0);
    }
    if (channel < 0) {
        engine::Log::Warningf("Every one of the {} sound channels is busy; a sound is dropped",
                              channelOwner_.size());
        return false;
    }
    // The channel is known only now, and a reused one would otherwise keep its last voice's
    // volume.
    Mix_Volume(channel, MixVolume(voice.volume));
    voice.channel = channel;
    channelOwner_[static_cast<std::size_t>(channel)] = id;
    return true;
}

void SdlAudioBackend::SetVoiceVolume(engine::VoiceId id, float volume) {
    auto found = voices_.find(id);
    if (found == voices_.end()) return;
    // Kept as well for a voice still waiting, which Begin then starts at this volume.
    found->second.volume = volume;
    if (found->second.channel == kStreamChannel) streams_.SetVolume(id, volume);
    if (found->second.channel >= 0) Mix_Volume(found->second.channel, MixVolume(volume));
}

void SdlAudioBackend::StopVoice(engine::VoiceId id) {
    auto found = voices_.find(id);
    if (found == voices_.end()) return;
    const int channel = found->second.channel;
    if (channel == kStreamChannel) streams_.Stop(id);
    // A finished voice's channel may have gone to a newer one; the owner check keeps an old id
    // from halting it.
    if (channel >= 0 && channelOwner_[static_cast<std::size_t>(channel)] == id) Mix_HaltChannel(channel);
    voices_.erase(found);
}

bool SdlAudioBackend::IsVoicePlaying(engine::VoiceId id) const {
    auto found = voices_.find(id);
    if (found == voices_.end()) return false;
    const int channel = found->second.channel;
    // Tested ahead of the negative check, so that a streamed voice is not taken for one still
    // waiting.
    if (channel == kStreamChannel) return streams_.Playing(id);
    if (channel < 0) return true; // waiting out its delay
    return channelOwner_[static_cast<std::size_t>(channel)] == id && Mix_Playing(channel) != 0;
}

void SdlAudioBackend::Advance(double realSeconds) {
    clock_ += realSeconds;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& voice = it->second;
        // A voice that cannot begin when its time comes is dropped, not tried again.
        if (voice.channel == -1 && voice.startsAt <= clock_ && !Begin(it->first, voice)) {
            it = voices_.erase(it);
            continue;
        }
        // Finished voices leave the map here; a streamed one is also taken out of streams_.
        if (voice.channel != -1 && !IsVoicePlaying(it->first)) {
            if (voice.channel == kStreamChannel) streams_.Stop(it->first);
            it = voices_.erase(it);
            continue;
        }
        ++it;
    }
}

} // namespace sdl
