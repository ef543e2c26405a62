#pragma once
// Reads 16-bit PCM WAV files (mono or stereo, at any usual sample rate) into an AudioClip, whole
// or (for streaming) only their header. Anything else, or a cut-short file, is refused with a
// message naming the file and what was wrong.

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

bool ReadWavFile(const std::filesystem::path& path, AudioClip& clip, std::string& error);
// Reads only the format and where the samples lie: the clip gets its length and format, no
// samples, and its `stream` source.
bool ReadWavFileLayout(const std::filesystem::path& path, AudioClip& clip, std::string& error);
// The same from bytes in memory; `source` names them in messages.
bool ReadWavBytes(std::span<const std::uint8_t> bytes, const std::string& source, AudioClip& clip,
                  std::string& error);

} // namespace engine
