#include "game/flow/ControlsList.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cctype>
#include <vector>

namespace game {
namespace {

std::string Capitalised(std::string text) {
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

} // namespace

std::string ControlsList::ListText() const {
    std::string text;
    for (const engine::KeyAction& action : world().System<engine::Input>().Bindings().Actions()) {
        std::vector<std::string> keys;
        for (const std::string& key : action.keys)
            keys.push_back(Capitalised(key));
        text += fmt::format("{}{}: {}", text.empty() ? "" : "\n", Capitalised(action.name),
                            fmt::join(keys, ", "));
    }
    return text;
}

void ControlsList::ShowControls() {
    if (list) list->text = ListText();
    if (panel) panel->SetActive(true);
}

void ControlsList::HideControls() {
    if (panel) panel->SetActive(false);
}

} // namespace game
