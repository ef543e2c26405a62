/*
 * Reads the atlas description from JSON into a map of named rectangles and looks tiles up in it.
 * Load checks the whole document first and stores into the members only at the end, so a file that
 * fails the checks leaves the earlier atlas as it was. Find hands out pointers into the map, which
 * a later successful Load makes invalid.
 */
#include "engine/render/TileAtlas.h"

#include "engine/data/JsonText.h"

#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace engine {

bool TileAtlas::Load(const std::filesystem::path& jsonFile, std::string& error) {
    std::ifstream in(jsonFile);
    if (!in) {
        error = fmt::format("{}: cannot be read", jsonFile.string());
        return false;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const Result<nlohmann::json> parsed = ParseJsonText(text);
    if (!parsed || !parsed->is_object()) {
        error = fmt::format("{}: {}", jsonFile.string(), parsed ? "not a JSON object" : parsed.error);
        return false;
    }
    const nlohmann::json& document = *parsed;
    // Gives null both for a missing key and for a value that is not a number, so callers need one
    // test. The pointer refers into the parsed document.
    auto number = [](const nlohmann::json& object, const char* key) -> const nlohmann::json* {
        auto found = object.find(key);
        return found != object.end() && found->is_number() ? &*found : nullptr;
    };
    const auto* width = number(document, "width");
    const auto* height = number(document, "height");
    const auto tiles = document.find("tiles");
    if (!document.contains("image") || !document["image"].is_string() || !width || !height ||
        tiles == document.end() || !tiles->is_object()) {
        error = fmt::format(
            "{}: expected \"image\" (text), \"width\", \"height\" (numbers) and \"tiles\" (object)",
            jsonFile.string());
        return false;
    }
    std::map<std::string, AtlasTile> read;
    for (const auto& [name, entry] : tiles->items()) {
        // The order of the keys fixes the order of values: 0 to 3 become the pixel rectangle, 4
        // and 5 uvMin, 6 and 7 uvMax.
        const char* keys[] = {"x", "y", "w", "h", "u0", "v0", "u1", "v1"};
        double values[8] = {};
        for (int i = 0; i < 8; ++i) {
            // An entry that is not an object fails at its first key, so the message says it needs
            // "x".
            const auto* value = entry.is_object() ? number(entry, keys[i]) : nullptr;
            if (!value) {
                error =
                    fmt::format("{}: tile \"{}\" needs a number \"{}\"", jsonFile.string(), name, keys[i]);
                return false;
            }
            values[i] = value->get<double>();
        }
        // The casts drop any fraction: a "w" of 15.9 is stored as 15.
        read[name] = {static_cast<int>(values[0]),   static_cast<int>(values[1]),
                      static_cast<int>(values[2]),   static_cast<int>(values[3]),
                      Vector2(values[4], values[5]), Vector2(values[6], values[7])};
    }
    image_ = document["image"].get<std::string>();
    width_ = width->get<int>();
    height_ = height->get<int>();
    tiles_ = std::move(read);
    return true;
}

const AtlasTile* TileAtlas::Find(const std::string& name) const {
    auto found = tiles_.find(name);
    return found == tiles_.end() ? nullptr : &found->second;
}

} // namespace engine
