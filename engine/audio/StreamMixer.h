#pragma once
// Long tracks played from their files as they sound, a block at a time, rather than held whole:
// each stream reads the next frames of its clip's file and adds them, at its volume, into the
// block the sound device asks for; a looping one starts again from its first frame, another
// stops after its last. The sound device's thread mixes while the main thread starts, stops
// and turns streams up and down, so every call takes the mixer's lock.

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace engine {

class StreamMixer {
public:
    // Starts streaming a clip that has a stream source, in `channels` channels (the clip's
    // must match); false, with a logged message, when its file does not open.
    bool Start(std::uint32_t id, const AudioClip& clip, bool loop, float volume);
    void SetVolume(std::uint32_t id, float volume);
    void Stop(std::uint32_t id);
    // True from Start until Stop, or until a stream that does not loop has played its last frame.
    bool Playing(std::uint32_t id) const;

    // Adds the next samples of every stream into `out` (interleaved frames of `channels`), each
    // at its volume, clipped to 16 bits.
    void MixInto(std::span<std::int16_t> out, int channels);

private:
    struct Stream {
        std::uint32_t id = 0;
        std::ifstream file;
        std::uint64_t dataOffset = 0, frames = 0, position = 0;
        int channels = 1;
        bool loop = false, finished = false;
        float volume = 1;
    };
    // Reads up to `frames` frames at the stream's position; the frames read.
    std::uint64_t Read(Stream& stream, std::int16_t* into, std::uint64_t frames);

    mutable std::mutex lock_;
    std::vector<std::unique_ptr<Stream>> streams_;
    std::vector<std::int16_t> block_;
    std::vector<std::uint8_t> bytes_;
};

} // namespace engine
