/*
 * Holds settings in one in-memory map and converts it to and from a JSON text with one section per
 * value kind. Loading runs Parse over the file's text and takes over whatever it could read, and
 * any problem it lists sends the file to SetAside. Saving runs the other way, from the map through
 * Format to the same path. Getters and setters touch only the map, so after a file is set aside,
 * its surviving entries exist only in memory until Save.
 */
#include "engine/services/Settings.h"

#include <cmath>
#include <vector>

#include <fmt/ranges.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/JsonText.h"
#include "engine/services/Files.h"

namespace engine {
namespace {

using nlohmann::json;

// Format and Parse share these two names. Changing one makes Parse report the section in existing
// files as unknown and skip its entries.
constexpr const char* intsSection = "ints";
constexpr const char* floatsSection = "floats";

} // namespace

Settings::Settings() : Settings(Files::DataFolder()) {}

// Load reads filePath, so the path has to be set in the initializer list before the body runs.
Settings::Settings(const std::filesystem::path& folder) : filePath(Files::Resolve(folder) / fileName) {
    Load();
}

int Settings::GetInt(std::string_view key, int defaultValue) const {
    const auto found = values.find(key);
    if (found == values.end() || !std::holds_alternative<int>(found->second)) return defaultValue;
    return std::get<int>(found->second);
}

float Settings::GetFloat(std::string_view key, float defaultValue) const {
    const auto found = values.find(key);
    if (found == values.end() || !std::holds_alternative<float>(found->second)) return defaultValue;
    return std::get<float>(found->second);
}

void Settings::SetInt(std::string_view key, int value) {
    // A key has one entry whatever its kind, so setting an int over a float replaces the float,
    // and GetFloat then returns its default.
    values.insert_or_assign(std::string(key), value);
}

void Settings::SetFloat(std::string_view key, float value) {
    // JSON has no literal for NaN or infinity. On refusal the key keeps its earlier value, if it
    // had one.
    if (!std::isfinite(value)) {
        Log::Warningf("Setting \"{}\" not changed: {} is not a number that can be saved", key, value);
        return;
    }
    values.insert_or_assign(std::string(key), value);
}

// True for either kind, so GetInt can still return its default for a key that exists.
bool Settings::HasKey(std::string_view key) const {
    return values.contains(key);
}

void Settings::DeleteKey(std::string_view key) {
    // Looking up by string_view avoids building a string, and erasing through the iterator keeps
    // it that way.
    if (const auto found = values.find(key); found != values.end()) values.erase(found);
}

void Settings::DeleteAll() {
    values.clear();
}

std::string Settings::Format(const Values& values) {
    json ints = json::object();
    json floats = json::object();
    for (const auto& [key, value] : values) {
        if (const int* number = std::get_if<int>(&value))
            ints[key] = FieldCodec<int>::Write(*number);
        else
            floats[key] = FieldCodec<float>::Write(std::get<float>(value));
    }
    // Both sections are written even when empty. A map holding only the int a = 1 gives an empty
    // "floats" object and an "ints" object with "a": 1.
    const json document = {{intsSection, ints}, {floatsSection, floats}};
    return document.dump(2) + "\n";
}

Settings::Contents Settings::Parse(std::string_view text) {
    Contents contents;
    std::vector<std::string> repeated;
    Result<json> parsed = ParseJsonText(text, repeated);
    for (const std::string& name : repeated)
        contents.problems.push_back(fmt::format("\"{}\" is given twice; the first is used", name));
    if (!parsed) {
        contents.problems.push_back(fmt::format("it is {}", parsed.error));
        return contents;
    }
    const json& document = *parsed;
    if (!document.is_object()) {
        contents.problems.push_back(fmt::format("expected an object with \"{}\" and \"{}\", got {}",
                                                intsSection, floatsSection, DescribeFieldValue(document)));
        return contents;
    }
    // The json type iterates its keys in sorted order, so "floats" is read before "ints" whatever
    // their order in the text.
    for (const auto& [section, entries] : document.items()) {
        const bool isInts = section == intsSection;
        if (!isInts && section != floatsSection) {
            contents.problems.push_back(fmt::format("unknown section \"{}\"", section));
            continue;
        }
        if (!entries.is_object()) {
            contents.problems.push_back(
                fmt::format("\"{}\": expected an object, got {}", section, DescribeFieldValue(entries)));
            continue;
        }
        for (const auto& [key, entry] : entries.items()) {
            std::string error;
            int whole = 0;
            float number = 0.0f;
            // This test comes first so the earlier section wins: with "a" in both, the float stays
            // and the int is only reported.
            if (contents.values.contains(key))
                contents.problems.push_back(fmt::format("\"{}\" is both an int and a float", key));
            else if (isInts && FieldCodec<int>::Read(entry, whole, error))
                contents.values.emplace(key, whole);
            else if (!isInts && FieldCodec<float>::Read(entry, number, error))
                contents.values.emplace(key, number);
            else
                contents.problems.push_back(fmt::format("\"{}\".\"{}\": {}", section, key, error));
        }
    }
    return contents;
}

Result<void> Settings::Save() const {
    // The folder may not exist before the first save; if it cannot be created, that error is
    // returned and nothing is written.
    if (Result<void> created = Files::CreateFolder(filePath.parent_path()); !created) return created;
    return Files::WriteText(filePath, Format(values));
}

void Settings::Load() {
    // Clearing first means the early returns below leave an empty store, not the previous values.
    values.clear();
    Files::RemoveLeftoverTemporaries(filePath);
    if (!Files::Exists(filePath)) return;
    const Result<std::string> text = Files::ReadText(filePath);
    if (!text) {
        SetAside(text.error);
        return;
    }
    // Keep every sound entry; anything not understood sends the whole file aside, since the
    // next Save would otherwise write over it.
    Contents contents = Parse(*text);
    values = std::move(contents.values);
    if (!contents.problems.empty()) SetAside(fmt::format("{}", fmt::join(contents.problems, "; ")));
}

void Settings::SetAside(std::string_view problem) const {
    const std::filesystem::path aside = Files::FreeDamagedPath(filePath);
    std::error_code error;
    // The error_code overload reports failure without throwing, so a failed rename is logged and
    // loading still completes.
    std::filesystem::rename(filePath, aside, error);
    if (error) {
        Log::Errorf("Settings file {} is damaged ({}) and could not be moved aside to {}: {}; using defaults",
                    filePath.string(), problem, aside.string(), error.message());
        return;
    }
    Log::Warningf(
        "Settings file {} is damaged ({}); kept it as {} and using defaults for what could not be read",
        filePath.string(), problem, aside.string());
}

} // namespace engine
