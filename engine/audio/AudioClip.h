#pragma once
// A sound: its name, its length in seconds, and (when read from a file) its samples as 16-bit
// PCM, interleaved when stereo. Clips live in the AudioClips library; a clip made in memory by a
// test may have a length and no samples.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    double length = 0; // seconds
    int channels = 1;  // 1 mono, 2 stereo
    int sampleRate = 44100;
    std::vector<std::int16_t> samples; // frames × channels; empty for a clip with no sound data
};

} // namespace engine
