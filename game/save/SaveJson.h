#pragma once
// Save documents as JSON trees, for code that builds or inspects them as trees (tests, tools); the
// game itself writes and reads the text directly (SaveWriter, SaveReader).

#include "game/save/SaveFields.h"

#include <nlohmann/json.hpp>
#include <string>

namespace game {

// Save documents keep their members in file order.
using SaveJson = nlohmann::ordered_json;

// One value from a JSON tree, for code that builds its documents as trees (tests, tools).
template <class V> bool ReadSaveValue(const SaveJson& in, V& out, std::string& error) {
    std::string text;
    try {
        text = in.dump();
    } catch (const SaveJson::type_error& problem) { // a string in the tree that is not UTF-8
        return error = problem.what(), false;
    }
    SaveReader reader(text);
    return ReadSaveValue(reader, out, error);
}

} // namespace game
