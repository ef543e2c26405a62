#pragma once
// The persistent settings store: int and float values by key, kept in settings.json in a
// folder (the data folder by default). Loaded on construction; changes reach disk only on
// Save(), which writes atomically. Ints and floats are separate kinds: reading a key as the
// other kind gives the default. A damaged file is moved aside, never deleted (see Load).

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

class Settings {
public:
    static constexpr std::string_view fileName = "settings.json";

    using Value = std::variant<int, float>;
    using Values = std::map<std::string, Value, std::less<>>;
    // What a settings file's text holds: every value that could be read, and what could not.
    struct Contents {
        Values values;
        std::vector<std::string> problems;
    };
    static Contents Parse(std::string_view text);
    // The file's text for `values`, which Parse reads back as they are.
    static std::string Format(const Values& values);

    // Uses the data folder as it is at construction.
    Settings();
    explicit Settings(const std::filesystem::path& folder);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetInt(std::string_view key, int value);
    // A value that is not finite cannot be stored faithfully; it is refused with a warning.
    void SetFloat(std::string_view key, float value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    Result<void> Save() const;
    // Replaces what is held with the file's contents; unsaved changes are dropped. A missing
    // file means no keys. A file that cannot be read or parsed is renamed to
    // settings.json.damaged (or .damaged.1, .2, ...) with a warning; its sound entries are kept.
    void Load();

    const std::filesystem::path& FilePath() const { return filePath; }

private:
    void SetAside(std::string_view problem) const;

    std::filesystem::path filePath;
    Values values;
};

} // namespace engine
