#include "game/audio/SoundLibraryGenerator.h"

#include "engine/data/Content.h"

#include <fmt/format.h>

namespace game {

using nlohmann::json;

namespace {

// The "effects", "music" and "ambient" lists of the file as the libraries' groups.
bool ReadGroups(const json& file, json& soundGroups, json& musicGroups, json& ambientGroups,
                std::string& error) {
    if (!file.is_object()) {
        error = "expected an object with \"effects\", \"music\" and \"ambient\"";
        return false;
    }
    for (const auto& [key, value] : file.items())
        if (key != "effects" && key != "music" && key != "ambient") {
            error = fmt::format("unknown key \"{}\" (effects, music, ambient)", key);
            return false;
        }
    soundGroups = json::array();
    musicGroups = json::array();
    ambientGroups = json::array();
    for (const json& group : file.value("effects", json::array())) {
        if (!group.is_object() || !group.contains("name") || !group.contains("clips")) {
            error = fmt::format("an effect needs \"name\" and \"clips\", got {}", group.dump());
            return false;
        }
        soundGroups.push_back({{"name", group["name"]}, {"clip", group["clips"]}});
    }
    for (const auto& [key, target] : {std::pair{"music", &musicGroups}, std::pair{"ambient", &ambientGroups}})
        for (const json& group : file.value(key, json::array())) {
            if (!group.is_object() || !group.contains("name") || !group.contains("clip")) {
                error = fmt::format("a {} entry needs \"name\" and \"clip\", got {}", key, group.dump());
                return false;
            }
            target->push_back({{"name", group["name"]}, {"clip", group["clip"]}});
        }
    return true;
}

} // namespace

void AddSoundLibraryGenerator(engine::Content& content) {
    content.AddGenerator("AudioManager", [](const json& entry, const engine::Content& source, json& objects,
                                            std::string& error) {
        if (!entry.contains("file") || !entry["file"].is_string()) {
            error = "needs \"file\": the sound library file below the content folder";
            return false;
        }
        const std::string file = entry["file"].get<std::string>();
        std::string text;
        if (!source.ReadFile(file, text, error)) return false;
        json parsed;
        try {
            parsed = json::parse(text);
        } catch (const json::exception& parseError) { // bad syntax, or a number too large
            error = fmt::format("{}: not valid JSON: {}", file, parseError.what());
            return false;
        }
        json soundGroups, musicGroups, ambientGroups;
        if (!ReadGroups(parsed, soundGroups, musicGroups, ambientGroups, error)) {
            error = fmt::format("{}: {}", file, error);
            return false;
        }
        objects = json::array({{{"name", "Audio Manager"},
                                {"components",
                                 {{{"type", "SoundLibrary"}, {"soundGroups", soundGroups}},
                                  {{"type", "MusicLibrary"}, {"musicGroups", musicGroups}},
                                  {{"type", "AmbientLibrary"}, {"ambientGroups", ambientGroups}},
                                  {{"type", "AudioManager"}}}}}});
        return true;
    });
}

} // namespace game
