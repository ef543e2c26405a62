/*
 * Mixes tracks from their open files into the device's output block. Start opens a file and queues
 * a stream; MixInto pulls frames through Read for each stream whose channel count matches the
 * output. A stream that reaches its end is marked finished but stays in the list until Stop
 * removes it. The scratch buffers block_ and bytes_ are shared by all streams, which works because
 * Read is called only while MixInto holds the lock.
 */
#include "engine/audio/StreamMixer.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool StreamMixer::Start(std::uint32_t id, const AudioClip& clip, bool loop, float volume) {
    if (!clip.stream) return false;
    auto stream = std::make_unique<Stream>();
    stream->file.open(clip.stream->file, std::ios::binary);
    if (!stream->file) {
        Log::Errorf("The track \"{}\" cannot be played: {} does not open", clip.name, clip.stream->file.string());
        return false;
    }
    stream->id = id;
    stream->dataOffset = clip.stream->dataOffset;
    stream->frames = clip.stream->frames;
    stream->channels = clip.channels;
    stream->loop = loop;
    stream->volume = volume;
    stream->file.seekg(static_cast<std::streamoff>(stream->dataOffset));
    // The file is opened and positioned before the lock is taken, so a slow disk does not hold up
    // the mixing thread.
    const std::lock_guard hold(lock_);
    streams_.push_back(std::move(stream));
    return true;
}

void StreamMixer::SetVolume(std::uint32_t id, float volume) {
    const std::lock_guard hold(lock_);
    for (auto& stream : streams_)
        if (stream->id == id) stream->volume = volume;
}

void StreamMixer::Stop(std::uint32_t id) {
    // Must be declared before the guard: locals are destroyed in reverse order, so the lock is
    // released first.
    std::unique_ptr<Stream> stopped; // its file closes outside the lock
    const std::lock_guard hold(lock_);
    auto it = std::find_if(streams_.begin(), streams_.end(), [id](const auto& stream) { return stream->id == id; });
    if (it == streams_.end()) return;
    stopped = std::move(*it);
    streams_.erase(it);
}

bool StreamMixer::Playing(std::uint32_t id) const {
    const std::lock_guard hold(lock_);
    for (const auto& stream : streams_)
        if (stream->id == id) return !stream->finished;
    return false;
}

std::uint64_t StreamMixer::Read(Stream& stream, std::int16_t* into, std::uint64_t frames) {
    // The position never passes the frame count, so this unsigned subtraction cannot wrap; at the
    // end it gives 0.
    frames = std::min(frames, stream.frames - stream.position);
    if (frames == 0) return 0;
    const std::size_t samples = static_cast<std::size_t>(frames) * static_cast<std::size_t>(stream.channels);
    // Little-endian 16-bit samples, put together byte by byte so the order is the file's on any machine.
    std::vector<std::uint8_t>& bytes = bytes_;
    bytes.resize(samples * 2);
    stream.file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Only whole frames count: in stereo, 10 bytes read give 10 / 4 = 2 frames.
    const auto got = static_cast<std::size_t>(stream.file.gcount()) / (2u * static_cast<std::size_t>(stream.channels));
    for (std::size_t i = 0; i < got * static_cast<std::size_t>(stream.channels); ++i)
        into[i] = static_cast<std::int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    stream.position += got;
    if (got < frames) stream.position = stream.frames; // the file was cut short: the track ends here
    return got;
}

void StreamMixer::MixInto(std::span<std::int16_t> out, int channels) {
    const std::lock_guard hold(lock_);
    const std::uint64_t wanted = out.size() / static_cast<std::size_t>(std::max(channels, 1));
    for (auto& streamPointer : streams_) {
        Stream& stream = *streamPointer;
        if (stream.finished || stream.channels != channels) continue;
        block_.resize(out.size());
        std::uint64_t filled = 0;
        bool fromTheStart = false;
        while (filled < wanted) {
            const std::uint64_t read =
                Read(stream, block_.data() + filled * static_cast<std::uint64_t>(channels), wanted - filled);
            filled += read;
            // Frames left over mean this read filled the block, since a short read moves the
            // position to the end; the loop condition then stops the loop. A looping track of 100
            // frames asked for 250 is read as 100, 100 and 50.
            if (stream.position < stream.frames) continue;
            // The end: again from the start when looping, unless not a frame came from there.
            if (!stream.loop || (fromTheStart && read == 0)) {
                stream.finished = true;
                break;
            }
            fromTheStart = true;
            stream.position = 0;
            // A read past the end leaves the file in a failed state, in which the seek would not
            // work.
            stream.file.clear();
            stream.file.seekg(static_cast<std::streamoff>(stream.dataOffset));
        }
        // A track that ended early adds only the frames it filled; the rest of the block may hold
        // another stream's samples.
        const std::size_t samples = static_cast<std::size_t>(filled) * static_cast<std::size_t>(channels);
        for (std::size_t i = 0; i < samples; ++i) {
            // Clipping happens after each stream, not once at the end: 30000 + 10000 is stored as
            // 32767 before the next stream is added.
            const float mixed = static_cast<float>(out[i]) + std::round(static_cast<float>(block_[i]) * stream.volume);
            out[i] = static_cast<std::int16_t>(std::clamp(mixed, -32768.0f, 32767.0f));
        }
    }
}

} // namespace engine
