#pragma once
// A clip named in data or code: scene fields hold the clip's name ("DoorOpen", or null for none)
// and it is looked up in the world's AudioClips library when played.

#include "engine/data/FieldCodec.h"

#include <string>

namespace engine {

struct AudioClip;
class World;

struct AudioClipRef {
    std::string name; // empty: no clip

    AudioClipRef() = default;
    AudioClipRef(std::string clipName) : name(std::move(clipName)) {}
    AudioClipRef(const char* clipName) : name(clipName) {}
    bool Empty() const { return name.empty(); }
    bool operator==(const AudioClipRef&) const = default;

    // The clip in the world's library, or null (an unknown name is reported once).
    const AudioClip* Resolve(World& world) const;
};

// In data: a clip name, or null for none.
template <> struct FieldCodec<AudioClipRef> {
    static bool Read(const nlohmann::json& in, AudioClipRef& out, std::string& error);
    static nlohmann::json Write(const AudioClipRef& value);
};

std::string ToText(const AudioClipRef& value);

} // namespace engine
