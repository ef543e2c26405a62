/*
 * Keeps clips in a map by name, filled from memory, from a whole folder, or one file at a time
 * when a lookup misses. All of these end in Add, the one place that writes the map. Find also
 * records the names it has reported, so asking again for a missing clip does not log again.
 */
#include "engine/audio/AudioClips.h"

#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"

#include <system_error>

namespace engine {
namespace {

// A track longer than this plays from its file as it sounds (a twenty-second tune is a
// megabyte held whole); shorter clips, most of them one-shots, are read whole at their exact size.
constexpr double kStreamLongerThanSeconds = 8;

// The layout pass sets the length, which decides the rest: a 20-second track returns with only its
// stream source, while a clip of 8 seconds or less is read again in full.
bool ReadClipFile(const std::filesystem::path& path, AudioClip& clip, std::string& error) {
    if (!ReadWavFileLayout(path, clip, error)) return false;
    if (clip.length > kStreamLongerThanSeconds) return true;
    return ReadWavFile(path, clip, error);
}

} // namespace

const AudioClip* AudioClips::Add(AudioClip clip) {
    auto stored = std::make_shared<const AudioClip>(std::move(clip));
    auto& slot = clips_[stored->name];
    // Callers hold raw pointers from Add and Find, so a replaced clip must not be freed here.
    if (slot) replaced_.push_back(std::move(slot));
    slot = std::move(stored);
    return slot.get();
}

const AudioClip* AudioClips::AddSilent(const std::string& name, double seconds) {
    AudioClip clip;
    clip.name = name;
    clip.length = seconds;
    return Add(std::move(clip));
}

int AudioClips::LoadFolder(const std::filesystem::path& folder) {
    std::error_code failure;
    std::filesystem::directory_iterator it(folder, failure);
    if (failure) {
        Log::Errorf("Audio clips: cannot read the folder {}: {}", folder.string(), failure.message());
        return 0;
    }
    int read = 0;
    for (const auto& entry : it) {
        // The comparison is exact, so a file ending in ".WAV" is skipped.
        if (entry.path().extension() != ".wav") continue;
        AudioClip clip;
        clip.name = entry.path().stem().string();
        std::string error;
        if (!ReadClipFile(entry.path(), clip, error)) {
            Log::Errorf("Audio clip not read: {}", error);
            continue;
        }
        Add(std::move(clip));
        ++read;
    }
    return read;
}

const AudioClip* AudioClips::Find(std::string_view name) {
    if (auto found = clips_.find(name); found != clips_.end()) return found->second.get();
    if (!folder_.empty()) {
        const std::filesystem::path path = folder_ / (std::string(name) + ".wav");
        std::error_code failure;
        if (std::filesystem::exists(path, failure)) {
            AudioClip clip;
            clip.name = std::string(name);
            std::string error;
            if (ReadClipFile(path, clip, error)) return Add(std::move(clip));
            // Nothing is cached for a bad file: each later Find tries to read it again, but only
            // the first failure is logged.
            if (reported_.emplace(name).second) Log::Errorf("Audio clip not read: {}", error);
            return nullptr;
        }
    }
    if (reported_.emplace(name).second)
        Log::Errorf("No audio clip named \"{}\"{}", name,
                    folder_.empty() ? std::string() : fmt::format(" (looked in {})", folder_.string()));
    return nullptr;
}

} // namespace engine
