#pragma once
// A sound: its name, its length in seconds, and (when read from a file) its samples as 16-bit
// PCM, interleaved when stereo. A long track is not read whole: it names where its samples lie
// in its file, and plays from there as it goes. Clips live in the AudioClips library; a clip made
// in memory by a test may have a length and no samples.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where a streamed clip's samples lie: `frames` frames from byte `dataOffset` of `file`.
struct AudioStreamSource {
    std::filesystem::path file;
    std::uint64_t dataOffset = 0;
    std::uint64_t frames = 0;
};

struct AudioClip {
    std::string name;
    double length = 0; // seconds
    int channels = 1;  // 1 mono, 2 stereo
    int sampleRate = 44100;
    std::vector<std::int16_t> samples; // frames × channels; empty for a clip with no sound data
    std::optional<AudioStreamSource> stream; // set (and samples empty) for a streamed track
};

} // namespace engine
