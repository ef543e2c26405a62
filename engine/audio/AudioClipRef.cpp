/*
 * Turns a clip's name into a clip pointer through the world's AudioClips library, and carries the
 * name to and from JSON and text, with an empty name and null standing for each other.
 */
#include "engine/audio/AudioClipRef.h"

#include "engine/audio/AudioClips.h"
#include "engine/core/World.h"
#include "engine/data/ValueText.h"
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {

const AudioClip* AudioClipRef::Resolve(World& world) const {
    // Leaves before the library is asked, so having no clip is not reported as an unknown name.
    if (name.empty()) return nullptr;
    return world.System<AudioClips>().Find(name);
}

bool FieldCodec<AudioClipRef>::Read(const nlohmann::json& in, AudioClipRef& out, std::string& error) {
    if (in.is_null()) {
        out = AudioClipRef();
        return true;
    }
    if (!in.is_string()) {
        error = fmt::format("expected a clip name or null, got {}", DescribeFieldValue(in));
        return false;
    }
    out = AudioClipRef(in.get<std::string>());
    return true;
}

nlohmann::json FieldCodec<AudioClipRef>::Write(const AudioClipRef& value) {
    return value.Empty() ? nlohmann::json() : nlohmann::json(value.name);
}

std::string ToText(const AudioClipRef& value) {
    return value.Empty() ? "null" : ToText(value.name);
}

} // namespace engine
