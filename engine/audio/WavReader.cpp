/*
 * Parses RIFF/WAVE data into clips in two ways: ReadWavFile loads the file and has ReadWavBytes
 * copy out the samples, while ReadWavFileLayout reads only the headers and notes where the samples
 * lie. Both walk the chunks from byte 12, need the format chunk before the data chunk, check it
 * with ReadFormat and stop at the first data chunk. The caller's clip supplies the name and is
 * replaced only on success; on failure it is unchanged and the error names the source and the
 * reason.
 */
#include "engine/audio/WavReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

namespace {

// Each byte is widened before its shift, because a byte of 0x80 or more shifted left by 24 would
// not fit a signed int.
std::uint32_t Little32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}
// The low byte comes first: 0x44 0xAC gives 0xAC44, which is 44100.
std::uint16_t Little16(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kExtensible = 0xfffe;
// Rates outside what recorders and sound cards use are a damaged header, not a sound.
constexpr std::uint32_t kLowestRate = 1000;
constexpr std::uint32_t kHighestRate = 384000;

// The format chunk's body: 16-bit PCM, mono or stereo, at a usual rate; else why not.
bool ReadFormat(const std::uint8_t* body, std::uint32_t size, std::uint16_t& channels, std::uint32_t& rate,
                std::string& why) {
    // The comma operator stores the reason and then yields false, so each failed check explains
    // itself and returns in one statement. Sixteen bytes cover the basic fields read below.
    if (size < 16) return why = "format chunk too short", false;
    std::uint16_t format = Little16(body);
    // An extensible header carries the actual format code in the first two bytes of its sub-format
    // at byte 24, hence the 26. A shorter one keeps the extensible code and is refused as not PCM.
    if (format == kExtensible && size >= 26) format = Little16(body + 24);
    channels = Little16(body + 2);
    rate = Little32(body + 4);
    const std::uint16_t bits = Little16(body + 14);
    if (format != kPcm) return why = fmt::format("format {} is not PCM", format), false;
    if (bits != 16) return why = fmt::format("{} bits per sample; only 16 is read", bits), false;
    // This also rules out 0 channels, which would make the frame size a zero divisor in both
    // readers.
    if (channels != 1 && channels != 2)
        return why = fmt::format("{} channels; only mono and stereo are read", channels), false;
    // The lower bound also keeps out a rate of 0, by which both readers divide to get the length.
    if (rate < kLowestRate || rate > kHighestRate)
        return why = fmt::format("sample rate of {} Hz; only {} to {} Hz is read", rate, kLowestRate, kHighestRate),
               false;
    return true;
}

} // namespace

bool ReadWavBytes(std::span<const std::uint8_t> bytes, const std::string& source, AudioClip& clip,
                  std::string& error) {
    auto fail = [&](std::string_view why) {
        error = fmt::format("{}: {}", source, why);
        return false;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("not a WAV file (no RIFF/WAVE header)");

    bool haveFormat = false;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::uint32_t size = Little32(chunk + 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within the data, so the subtraction cannot wrap, whereas
        // adding size to body could where size_t has 32 bits.
        if (size > bytes.size() - body)
            return fail(fmt::format("chunk \"{}\" runs past the end of the file",
                                    std::string_view(reinterpret_cast<const char*>(chunk), 4)));
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            std::string why;
            if (!ReadFormat(chunk + 8, size, channels, rate, why)) return fail(why);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return fail("data before the format chunk");
            const std::size_t frameBytes = 2u * channels;
            // The division drops an incomplete last frame: a stereo chunk of 4002 bytes gives 1000
            // frames.
            const std::size_t frames = size / frameBytes;
            // Starting from a fresh clip also drops the stream source that an earlier layout pass
            // may have set.
            AudioClip read;
            read.name = clip.name;
            read.channels = channels;
            read.sampleRate = static_cast<int>(rate);
            read.samples.resize(frames * channels);
            for (std::size_t i = 0; i < read.samples.size(); ++i)
                read.samples[i] = static_cast<std::int16_t>(Little16(chunk + 8 + 2 * i));
            read.length = static_cast<double>(frames) / rate;
            clip = std::move(read);
            return true;
        }
        // A 5-byte chunk at 12 has its body at 20, so the next chunk starts at 20 + 5 + 1 = 26.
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
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    return ReadWavBytes(bytes, path.string(), clip, error);
}

bool ReadWavFileLayout(const std::filesystem::path& path, AudioClip& clip, std::string& error) {
    auto fail = [&](std::string_view why) {
        error = fmt::format("{}: {}", path.string(), why);
        return false;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot open");
    in.seekg(0, std::ios::end);
    const auto fileSize = static_cast<std::uint64_t>(in.tellg());
    in.seekg(0);
    std::uint8_t head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0)
        return fail("not a WAV file (no RIFF/WAVE header)");
    bool haveFormat = false;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint64_t at = 12;
    while (at + 8 <= fileSize) {
        std::uint8_t chunk[8];
        // Seeking to an absolute offset each round means chunks of no interest are skipped without
        // being read.
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(chunk), 8)) break;
        const std::uint32_t size = Little32(chunk + 4);
        const std::uint64_t body = at + 8;
        if (size > fileSize - body)
            return fail(fmt::format("chunk \"{}\" runs past the end of the file",
                                    std::string_view(reinterpret_cast<const char*>(chunk), 4)));
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            std::uint8_t format[40] = {};
            // Forty bytes hold every field ReadFormat uses, the last ending at byte 26. It is
            // given the chunk's full size, so its length checks still apply.
            const std::uint32_t read = std::min<std::uint32_t>(size, sizeof format);
            if (!in.read(reinterpret_cast<char*>(format), read)) return fail("format chunk cut short");
            std::string why;
            if (!ReadFormat(format, size, channels, rate, why)) return fail(why);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return fail("data before the format chunk");
            AudioClip layout;
            layout.name = clip.name;
            layout.channels = channels;
            layout.sampleRate = static_cast<int>(rate);
            const std::uint64_t frames = size / (2u * channels);
            layout.length = static_cast<double>(frames) / rate;
            // The body offset is where the mixer seeks at the start and on each loop. With a
            // 16-byte format chunk followed directly by the data chunk, it is 12 + 8 + 16 + 8 =
            // 44.
            layout.stream = AudioStreamSource{path, body, frames};
            clip = std::move(layout);
            return true;
        }
        at = body + size + (size & 1);
    }
    return fail(haveFormat ? "no data chunk" : "no format chunk");
}

} // namespace engine
