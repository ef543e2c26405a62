/*
 * Keeps two lists of actions, the defaults and the player's current keys, and moves the current
 * one to and from a JSON file. Load resets to the defaults, lets Read replace them only if the
 * whole text is free of mistakes, and writes the file again where it is missing, incomplete or set
 * aside. Constructor, SetKeys and Read all check key names before storing them, and GameKeysOf
 * relies on that when it turns the actions into the routes that Input follows.
 */
#include "engine/input/KeyBindings.h"

#include "engine/core/Log.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/JsonText.h"
#include "engine/input/KeyNames.h"
#include "engine/services/Files.h"

#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace engine {

KeyBindings::KeyBindings(std::vector<KeyAction> defaults) : defaults_(std::move(defaults)) {
    // GameKeysOf dereferences KeyIndex without a check, so an unknown name has to stop here. An
    // action without default keys is refused with the same message.
    for (const KeyAction& action : defaults_) {
        const bool known = KeyIndex(action.gameKey) && !action.keys.empty() &&
                           std::ranges::all_of(
                               action.keys, [](const std::string& key) { return KeyIndex(key).has_value(); });
        if (!known)
            throw std::invalid_argument("the action \"" + action.name + "\" names a key that does not exist");
    }
    actions_ = defaults_;
}

std::string KeyBindings::Text() const {
    std::string text = "{\n";
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        std::vector<std::string> keys;
        // dump() quotes and escapes each key and name, so Read can parse the text back.
        for (const std::string& key : actions_[i].keys)
            keys.push_back(nlohmann::json(key).dump());
        text += fmt::format("  {}: [{}]{}\n", nlohmann::json(actions_[i].name).dump(), fmt::join(keys, ", "),
                            i + 1 < actions_.size() ? "," : "");
    }
    return text + "}\n";
}

Result<void> KeyBindings::SetKeys(std::size_t index, std::vector<std::string> keys) {
    if (index >= actions_.size()) return Fail(fmt::format("there is no action {}", index));
    if (keys.empty()) return Fail(fmt::format("\"{}\" needs at least one key", actions_[index].name));
    for (const std::string& key : keys)
        if (!KeyIndex(key)) return Fail(fmt::format("\"{}\": \"{}\" is not a key name", actions_[index].name, key));
    // Reached only after every name passed, so a refusal leaves the old keys whole. The change
    // stays in this object: the file needs Save, and Input, which holds its own copy, needs
    // SetBindings.
    actions_[index].keys = std::move(keys);
    return {};
}

Result<void> KeyBindings::Save(const std::filesystem::path& folder) const {
    if (Result<void> made = Files::CreateFolder(folder); !made) return made;
    return Files::WriteText(folder / fileName, Text());
}

namespace {

// A key that presses two actions does both at once; the player most likely meant one of them.
void ReportKeysOfTwoActions(const std::vector<KeyAction>& actions) {
    // Each pair of actions is compared once, so a key shared by three actions gives three
    // warnings.
    for (std::size_t first = 0; first < actions.size(); ++first)
        for (const std::string& key : actions[first].keys)
            for (std::size_t second = first + 1; second < actions.size(); ++second)
                if (std::ranges::find(actions[second].keys, key) != actions[second].keys.end())
                    Log::Warningf("Key bindings: \"{}\" is bound to both \"{}\" and \"{}\"; it does both",
                                  key, actions[first].name, actions[second].name);
}

} // namespace

// Works on a copy of the defaults and moves it into actions_ only at the end, so a failure changes
// nothing. `problems` must come in empty, because any entry in it counts as a failure, and
// `complete` is set only on success.
bool KeyBindings::Read(std::string_view text, std::vector<std::string>& problems, bool& complete) {
    std::vector<std::string> repeated;
    const Result<nlohmann::json> parsed = ParseJsonText(text, repeated);
    for (const std::string& name : repeated)
        problems.push_back(fmt::format("\"{}\" is given twice", name));
    if (!parsed) {
        problems.push_back(fmt::format("it is {}", parsed.error));
        return false;
    }
    if (!parsed->is_object()) {
        problems.push_back("expected an object of actions and their keys, got " +
                           DescribeFieldValue(*parsed));
        return false;
    }
    std::vector<KeyAction> read = defaults_;
    std::size_t named = 0;
    for (const auto& [name, keys] : parsed->items()) {
        const auto action = std::ranges::find(read, name, &KeyAction::name);
        if (action == read.end()) {
            problems.push_back(fmt::format("\"{}\" is not an action", name));
            continue;
        }
        ++named;
        if (!keys.is_array() || keys.empty()) {
            problems.push_back(fmt::format("\"{}\": expected a list of one or more key names, got {}", name,
                                           DescribeFieldValue(keys)));
            continue;
        }
        // The listed keys replace the defaults instead of adding to them. A list left partly
        // filled by a bad name is dropped with the whole copy.
        action->keys.clear();
        for (const nlohmann::json& key : keys) {
            if (!key.is_string() || !KeyIndex(key.get<std::string>()))
                problems.push_back(fmt::format("\"{}\": {} is not a key name", name, key.dump()));
            else
                action->keys.push_back(key.get<std::string>());
        }
    }
    if (!problems.empty()) return false;
    // With ten actions and a text naming nine of them, this is false, and Load then saves the file
    // with the tenth at its default keys.
    complete = named == read.size();
    ReportKeysOfTwoActions(read);
    actions_ = std::move(read);
    return true;
}

void KeyBindings::Load(const std::filesystem::path& folder) {
    // Every path below that does not end in a successful Read leaves these defaults in force.
    actions_ = defaults_;
    const std::filesystem::path file = Files::Resolve(folder) / fileName;
    if (!Files::Exists(file)) {
        if (const Result<void> saved = Save(folder); !saved)
            Log::Warningf("The key bindings could not be written to {}: {}", file.string(), saved.error);
        return;
    }
    std::vector<std::string> problems;
    bool complete = true;
    const Result<std::string> text = Files::ReadText(file);
    if (!text)
        problems.push_back(text.error);
    else if (Read(*text, problems, complete)) {
        if (!complete && !Save(folder))
            Log::Warningf("The key bindings file {} could not be written with its new actions",
                          file.string());
        return;
    }
    // The file is moved before the defaults are saved, because saving first would overwrite what
    // the player wrote. If the move fails, the function returns without saving for the same
    // reason.
    const std::filesystem::path aside = Files::FreeDamagedPath(file);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
        Log::Errorf(
            "Key bindings file {} has mistakes ({}) and could not be moved aside to {}: {}; using the "
            "default keys",
            file.string(), fmt::join(problems, "; "), aside.string(), error.message());
        return;
    }
    Log::Warningf("Key bindings file {} has mistakes ({}); kept it as {} and using the default keys",
                  file.string(), fmt::join(problems, "; "), aside.string());
    if (const Result<void> saved = Save(folder); !saved)
        Log::Warningf("The key bindings could not be written to {}: {}", file.string(), saved.error);
}

// Collects the game keys of the actions bound to this key, each once, then adds the key itself
// unless some action reads it as its game key. Say the only action reads "s" and is bound to "w":
// "w" gives "s" and "w", while "s" gives an empty list, so pressing it does nothing in the game.
std::vector<int> KeyBindings::GameKeysOf(int keyIndex) const {
    std::vector<int> gameKeys;
    bool readByAnAction = false;
    for (const KeyAction& action : actions_) {
        const int gameKey = *KeyIndex(action.gameKey);
        readByAnAction = readByAnAction || gameKey == keyIndex;
        if (std::ranges::any_of(action.keys,
                                [&](const std::string& key) { return *KeyIndex(key) == keyIndex; }) &&
            std::ranges::find(gameKeys, gameKey) == gameKeys.end())
            gameKeys.push_back(gameKey);
    }
    if (!readByAnAction && std::ranges::find(gameKeys, keyIndex) == gameKeys.end())
        gameKeys.push_back(keyIndex);
    return gameKeys;
}

} // namespace engine
