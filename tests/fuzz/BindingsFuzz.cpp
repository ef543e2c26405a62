// Fuzz target for the key bindings file (bindings.json): any text is taken or refused with every
// problem named, never a crash. A refused text leaves the bindings as they were; a taken one binds
// every action to one or more key names, and its file form reads back to the same bindings and
// writes the very same text.

#include "engine/core/Log.h"
#include "engine/input/KeyNames.h"
#include "game/GameBindings.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::Clear();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::KeyBindings bindings = game::GameBindings();
    const std::string defaults = bindings.Text();
    std::vector<std::string> problems;
    bool complete = false;
    if (!bindings.Read(text, problems, complete)) {
        if (problems.empty() || bindings.Text() != defaults) std::abort(); // refused without a word
        return 0;
    }
    if (!problems.empty()) std::abort();
    for (const engine::KeyAction& action : bindings.Actions()) {
        if (action.keys.empty()) std::abort();
        for (const std::string& key : action.keys)
            if (!engine::KeyIndex(key)) std::abort();
    }
    engine::KeyBindings again = game::GameBindings();
    bool againComplete = false;
    if (!again.Read(bindings.Text(), problems, againComplete) || !againComplete) std::abort();
    if (again.Text() != bindings.Text()) std::abort();
    return 0;
}
