/*
 * Checks the RIFF/WAVE header, then walks the chunks in file order: the format chunk sets how
 * samples are read, the first data chunk after it is decoded and ends the walk, and other chunks
 * are skipped. ReadWavFile loads the whole file and passes it to ReadWavBytes, where all the
 * checks are. The caller's clip is written only on success, so a refused file leaves it as it was.
 */
#include "engine/audio/WavReader.h"

#include <fmt/format.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

namespace {

// Builds the number byte by byte, whatever the machine's byte order or the data's alignment: 44 AC
// 00 00 in hex gives 44100. The casts keep the shift by 24 out of signed arithmetic.
std::uint32_t Little32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}
std::uint16_t Little16(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

constexpr std::uint16_t kPcm = 1;
// This tag means that the real format code is stored further on in the format chunk.
constexpr std::uint16_t kExtensible = 0xfffe;
// Rates outside what recorders and sound cards use are a damaged header, not a sound.
constexpr std::uint32_t kLowestRate = 1000;
constexpr std::uint32_t kHighestRate = 384000;

} // namespace

bool ReadWavBytes(std::span<const std::uint8_t> bytes, const std::string& source, AudioClip& clip,
                  std::string& error) {
    auto fail = [&](std::string_view why) {
        error = fmt::format("{}: {}", source, why);
        return false;
    };
    // The size is tested first so that the comparisons stay inside the buffer.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("not a WAV file (no RIFF/WAVE header)");

    bool haveFormat = false;
    std::uint16_t channels = 0, bits = 0;
    std::uint32_t rate = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::uint32_t size = Little32(chunk + 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within the buffer, so this subtraction cannot wrap, and no
        // untrusted size is added before it is checked.
        if (size > bytes.size() - body)
            return fail(fmt::format("chunk \"{}\" runs past the end of the file",
                                    std::string_view(reinterpret_cast<const char*>(chunk), 4)));
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below end with the bit depth in bytes 14 and 15 of the body, so 16
            // bytes are enough.
            if (size < 16) return fail("format chunk too short");
            std::uint16_t format = Little16(chunk + 8);
            // The real code is in bytes 24 and 25 of the body, hence the 26. A shorter chunk keeps
            // the extensible tag and is refused as not PCM.
            if (format == kExtensible && size >= 26) format = Little16(chunk + 8 + 24);
            channels = Little16(chunk + 10);
            rate = Little32(chunk + 12);
            bits = Little16(chunk + 22);
            if (format != kPcm) return fail(fmt::format("format {} is not PCM", format));
            if (bits != 16) return fail(fmt::format("{} bits per sample; only 16 is read", bits));
            if (channels != 1 && channels != 2)
                return fail(fmt::format("{} channels; only mono and stereo are read", channels));
            if (rate < kLowestRate || rate > kHighestRate)
                return fail(fmt::format("sample rate of {} Hz; only {} to {} Hz is read", rate, kLowestRate,
                                        kHighestRate));
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return fail("data before the format chunk");
            const std::size_t frameBytes = 2u * channels;
            // Rounds down, so a partial last frame is dropped: 10 bytes of stereo make 2 frames of
            // 4 bytes. The channel check above rules out a division by zero.
            const std::size_t frames = size / frameBytes;
            AudioClip read;
            // The name is the caller's and must survive the replacement of the whole clip below.
            read.name = clip.name;
            read.channels = channels;
            read.sampleRate = static_cast<int>(rate);
            read.samples.resize(frames * channels);
            for (std::size_t i = 0; i < read.samples.size(); ++i)
                read.samples[i] = static_cast<std::int16_t>(Little16(chunk + 8 + 2 * i));
            // Counted in frames, not samples: 88200 frames at 44100 Hz last 2 s, in mono or
            // stereo.
            read.length = static_cast<double>(frames) / rate;
            clip = std::move(read);
            return true;
        }
        // A chunk of 5 bytes is followed by one byte of padding, so the next starts 6 bytes after
        // the body. This may step past the end, which the loop condition handles.
        at = body + size + (size & 1); // chunks are padded to an even size
    }
    return fail(haveFormat ? "no data chunk" : "no format chunk");
}

bool ReadWavFile(const std::filesystem::path& path, AudioClip& clip, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("{}: cannot open", path.string());
        return false;
    }
    // The extra parentheses stop this from being parsed as a function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    return ReadWavBytes(bytes, path.string(), clip, error);
}

} // namespace engine
