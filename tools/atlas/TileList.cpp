/*
 * Turns the text of a tile list into entries and error messages. ReadTileList loads the whole file
 * and hands it to ParseTileList, which cuts each line into words, groups them into layers at each
 * "+" and lets ParseLayer check one group at a time. Problems travel as strings, where empty means
 * none. A line that holds a name ends as one entry or as one error, so a caller has to look at the
 * errors before relying on the entries.
 */
#include "TileList.h"

#include <fmt/format.h>

#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

namespace atlas {
namespace {

bool ParseInt(const std::string& word, int& value) {
    const char* end = word.data() + word.size();
    // from_chars stops at the first character it can't use, so the number counts only if it
    // reached the end of the word: "12" passes, "12px" and "+12" fail, and so does a number too
    // large for int.
    auto [at, error] = std::from_chars(word.data(), end, value);
    return error == std::errc() && at == end;
}

// One layer from its words; returns an empty string on success, else what was wrong.
std::string ParseLayer(const std::vector<std::string>& words, int maxTileSize, TileLayer& layer) {
    if (words.size() < 5) return "expected 'SHEET X Y W H [flipx] [flipy]'";
    layer.sheet = words[0];
    if (!ParseInt(words[1], layer.x) || !ParseInt(words[2], layer.y) || !ParseInt(words[3], layer.width) ||
        !ParseInt(words[4], layer.height))
        return fmt::format("'{} {} {} {}' is not a pixel rectangle X Y W H", words[1], words[2], words[3],
                           words[4]);
    if (layer.x < 0 || layer.y < 0 || layer.width <= 0 || layer.height <= 0)
        return "the rectangle needs X, Y >= 0 and W, H > 0";
    if (layer.width > maxTileSize || layer.height > maxTileSize)
        return fmt::format("a {}x{} rectangle does not fit a {}x{} tile", layer.width, layer.height,
                           maxTileSize, maxTileSize);
    for (std::size_t i = 5; i < words.size(); ++i) {
        if (words[i] == "flipx")
            layer.flipX = true;
        else if (words[i] == "flipy")
            layer.flipY = true;
        else
            return fmt::format("unknown option '{}' (expected flipx or flipy)", words[i]);
    }
    return {};
}

} // namespace

TileList ReadTileList(const std::filesystem::path& path, int maxTileSize) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        TileList list;
        list.errors.push_back(fmt::format("{}: cannot open the tile list", path.string()));
        return list;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseTileList(text.str(), path.string(), maxTileSize);
}

TileList ParseTileList(std::string_view text, const std::string& fileName, int maxTileSize) {
    TileList list;
    std::istringstream in{std::string(text)};
    std::set<std::string> names;
    std::string line;
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        // One empty group stands ready for the words before the first "+". A trailing "+" leaves
        // an empty group behind, which ParseLayer turns down for having fewer than five words.
        std::vector<std::vector<std::string>> layers(1);
        std::string name, word;
        if (!(words >> name)) continue;
        while (words >> word) {
            if (word == "+")
                layers.emplace_back();
            else
                layers.back().push_back(word);
        }
        TileEntry entry{name, lineNumber, {}};
        std::string problem;
        for (const auto& layerWords : layers) {
            TileLayer layer;
            problem = ParseLayer(layerWords, maxTileSize, layer);
            if (!problem.empty()) break;
            entry.layers.push_back(layer);
        }
        // A name is claimed only once its layers have parsed, so a faulty line doesn't block a
        // later good line of the same name.
        if (problem.empty() && !names.insert(name).second)
            problem = "this name is already used by an earlier line";
        if (!problem.empty()) {
            list.errors.push_back(fmt::format("{}:{}: tile '{}': {}", fileName, lineNumber, name, problem));
            continue;
        }
        list.entries.push_back(std::move(entry));
    }
    return list;
}

} // namespace atlas
