/*
 * Turns float samples into a complete mono 16-bit WAV file. WriteWav emits the header and then the
 * samples through two helpers that fix the byte order, and moves the file into place only after it
 * closes without error.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <system_error>

namespace soundsynth {
namespace {

// Lowest byte first, as RIFF requires, whatever the host's byte order: 16 becomes 10 00 00 00 in
// hex.
void PutU32(std::ofstream& out, std::uint32_t value) {
    for (int byte = 0; byte < 4; ++byte)
        out.put(static_cast<char>((value >> (8 * byte)) & 0xffu));
}

void PutU16(std::ofstream& out, std::uint16_t value) {
    out.put(static_cast<char>(value & 0xffu));
    out.put(static_cast<char>(value >> 8));
}

} // namespace

bool WriteWav(const std::filesystem::path& path, const Samples& samples, int sampleRate) {
    // Write beside the target and rename, so an interrupted build never leaves a truncated clip.
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
        out.write("RIFF", 4);
        // The RIFF size omits its own first 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for
        // the data header make 36. Three samples give 6 data bytes and a size of 42.
        PutU32(out, 36 + dataBytes);
        out.write("WAVEfmt ", 8);
        PutU32(out, 16);
        PutU16(out, 1); // PCM
        PutU16(out, 1); // mono
        PutU32(out, static_cast<std::uint32_t>(sampleRate));
        PutU32(out, static_cast<std::uint32_t>(sampleRate * 2));
        PutU16(out, 2);
        PutU16(out, 16);
        out.write("data", 4);
        PutU32(out, dataBytes);
        for (float sample : samples) {
            // Scaling by 32767 keeps both ends within int16: 1.0 gives 32767, -1.0 gives -32767,
            // and 0.5 gives 16383.5, rounded to 16384.
            const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
            PutU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
        }
        // Closing flushes buffered data, so a late write error shows up in the check below, before
        // the rename.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

} // namespace soundsynth
