#pragma once
// Writes mono float samples as a 16-bit PCM WAV file. Samples outside [-1, 1] are clamped; the
// caller normalises first. Returns false (and leaves no partial file behind) when writing fails.
#include "Dsp.h"

#include <filesystem>

namespace soundsynth {

bool WriteWav(const std::filesystem::path& path, const Samples& samples, int sampleRate);

} // namespace soundsynth
