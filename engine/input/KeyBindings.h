#pragma once
// The player's keys for the game's actions, kept in bindings.json in the data folder as
// {"step forward": ["s", "pad up"], ...}: every action by name with one or more keys. The game
// reads an action as one key name of its own (stepping forward reads "s"); Input turns each key
// the player presses into the actions bound to it, and a key no action reads passes as itself.
// A missing file is written with the defaults; a file with a mistake is set aside as
// bindings.json.damaged (or .damaged.1, ...) and the defaults are used and written.

#include "engine/core/Result.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct KeyAction {
    std::string name;              // as the file and the options list write it: "step forward"
    std::string gameKey;           // the key name the game reads for it
    std::vector<std::string> keys; // the keys that press it: the defaults, or the player's
};

class KeyBindings {
public:
    static constexpr std::string_view fileName = "bindings.json";

    KeyBindings() = default;
    // The actions with their default keys; every name must be a key name (a mistake here is the
    // program's, and throws).
    explicit KeyBindings(std::vector<KeyAction> defaults);

    const std::vector<KeyAction>& Actions() const { return actions_; }
    const std::vector<KeyAction>& Defaults() const { return defaults_; }
    // Gives the action at `index` these keys; refused (nothing changes) for an index out of range,
    // an empty list or a name that is not a key.
    Result<void> SetKeys(std::size_t index, std::vector<std::string> keys);

    // Reads the folder's bindings.json over the defaults, as the header says. An action the file
    // does not name (one added since it was written) keeps its default keys, and the file is
    // written again to list it. Problems are logged.
    void Load(const std::filesystem::path& folder);
    Result<void> Save(const std::filesystem::path& folder) const;
    // The file's text for these bindings, one action a line.
    std::string Text() const;

    // The game keys a key presses, by key index.
    std::vector<int> GameKeysOf(int keyIndex) const;

    // Replaces the keys from a file's text; false (the keys unchanged) with every problem found.
    // `complete` tells whether the text named every action.
    bool Read(std::string_view text, std::vector<std::string>& problems, bool& complete);

private:

    std::vector<KeyAction> defaults_;
    std::vector<KeyAction> actions_;
};

} // namespace engine
