#pragma once
// The world's library of audio clips by name: clips added in memory (tests), and WAV files read
// from a folder (NAME.wav is the clip "NAME"), read on first use: whole at their exact size, or,
// for a track longer than eight seconds, only where its samples lie, to be streamed. Clips never move once added, so
// a clip pointer lives as long as the world.

#include "engine/audio/AudioClip.h"
#include "engine/core/WorldSystem.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class World;

class AudioClips final : public WorldSystem {
public:
    explicit AudioClips(World&) {}

    // Adds or replaces a clip; replacing keeps the old one alive for voices still playing it.
    const AudioClip* Add(AudioClip clip);
    // A clip of `seconds` with no sound data, for tests and placeholders.
    const AudioClip* AddSilent(const std::string& name, double seconds);
    // The folder whose WAV files are read on first use.
    void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    // Reads every WAV file of the folder now; returns how many were read (bad files are logged).
    int LoadFolder(const std::filesystem::path& folder);

    // The clip, or null: an unknown name (not added, no readable file) is reported once.
    const AudioClip* Find(std::string_view name);
    bool Contains(std::string_view name) const { return clips_.contains(name); }

private:
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
    std::vector<std::shared_ptr<const AudioClip>> replaced_;
    std::filesystem::path folder_;
    std::set<std::string, std::less<>> reported_;
};

} // namespace engine
