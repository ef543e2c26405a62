/*
 * Expands an "AudioManager" entry of a scene into one object holding the manager and its
 * libraries, filled from the JSON file the entry names. The entry is checked, the file read and
 * parsed, its lists checked and converted, and the object built last. The first failure ends the
 * work with a message in the error argument and leaves the output objects untouched.
 */
#include "game/audio/SoundLibraryGenerator.h"

#include "engine/data/Content.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/JsonText.h"

#include <fmt/format.h>
#include <string_view>
#include <tuple>

namespace game {

using nlohmann::json;

namespace {

// One entry of a list: exactly "name" and its clip key, the effects' clips a list of at least one.
bool ReadEntry(const json& group, const char* list, const char* clipKey, json& groups, std::string& error) {
    // Two keys in all, with both expected ones present, leaves no room for a third, so a misspelt
    // or extra key is refused.
    const bool shaped =
        group.is_object() && group.size() == 2 && group.contains("name") && group.contains(clipKey);
    if (!shaped) {
        error = fmt::format("an entry of \"{}\" has \"name\" and \"{}\" and nothing else, got {}", list,
                            clipKey, engine::DescribeFieldValue(group));
        return false;
    }
    const json& clips = group[clipKey];
    // The string_view makes this compare the text and not the pointers. Music and ambient entries
    // use "clip" and skip the test.
    if (clipKey == std::string_view("clips") && (!clips.is_array() || clips.empty())) {
        error = fmt::format("the effect {}: \"clips\" must list at least one clip, got {}",
                            engine::DescribeFieldValue(group["name"]), engine::DescribeFieldValue(clips));
        return false;
    }
    // The file's "clips" is renamed to "clip", the field name the effect groups declare: {"name":
    // "hit", "clips": ["a"]} becomes {"name": "hit", "clip": ["a"]}.
    groups.push_back({{"name", group["name"]}, {"clip", clips}});
    return true;
}

// The "effects", "music" and "ambient" lists of the file as the libraries' groups.
bool ReadGroups(const json& file, json& soundGroups, json& musicGroups, json& ambientGroups,
                std::string& error) {
    if (!file.is_object()) {
        error = "expected an object with \"effects\", \"music\" and \"ambient\"";
        return false;
    }
    // Since a missing list is allowed further down, a misspelt list name would go unnoticed
    // without this check.
    for (const auto& [key, value] : file.items())
        if (key != "effects" && key != "music" && key != "ambient") {
            error = fmt::format("unknown key \"{}\" (effects, music, ambient)", key);
            return false;
        }
    // Starting as arrays means that a list absent from the file comes out as an empty list and not
    // as null.
    soundGroups = json::array();
    musicGroups = json::array();
    ambientGroups = json::array();
    const std::tuple<const char*, const char*, json*> lists[] = {
        {"effects", "clips", &soundGroups},
        {"music", "clip", &musicGroups},
        {"ambient", "clip", &ambientGroups},
    };
    for (const auto& [key, clipKey, groups] : lists) {
        if (!file.contains(key)) continue;
        if (!file[key].is_array()) {
            error =
                fmt::format("\"{}\": expected a list, got {}", key, engine::DescribeFieldValue(file[key]));
            return false;
        }
        for (const json& group : file[key])
            if (!ReadEntry(group, key, clipKey, *groups, error)) return false;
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
        engine::Result<json> parsed = engine::ParseJsonText(text);
        if (!parsed) {
            error = fmt::format("{}: {}", file, parsed.error);
            return false;
        }
        json soundGroups, musicGroups, ambientGroups;
        if (!ReadGroups(*parsed, soundGroups, musicGroups, ambientGroups, error)) {
            // ReadGroups has already described the problem; the file name is put in front of it.
            error = fmt::format("{}: {}", file, error);
            return false;
        }
        // The libraries sit on the same object as the manager because its Awake looks for them
        // there with GetComponent. The manager's entry sets no fields, so its volumes and looping
        // stay at their defaults.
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
