/*
 * Turns the live key bindings into text and shows it on a panel. ShowControls asks ListText for
 * the whole list, which joins one ActionLine for each action. The static helpers need no panel,
 * and the controls page writes its rows with them too.
 */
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
    // toupper is undefined for negative values, which a plain char may hold, hence the cast; the
    // letters after the first stay as they are.
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

} // namespace

std::string ControlsList::KeyText(const std::string& key) {
    return Capitalised(key);
}

std::string ControlsList::ActionLine(const engine::KeyAction& action) {
    std::vector<std::string> keys;
    for (const std::string& key : action.keys)
        keys.push_back(KeyText(key));
    return fmt::format("{}: {}", Capitalised(action.name), fmt::join(keys, ", "));
}

std::string ControlsList::ListText() const {
    std::vector<std::string> lines;
    for (const engine::KeyAction& action : world().System<engine::Input>().Bindings().Actions())
        lines.push_back(ActionLine(action));
    return fmt::format("{}", fmt::join(lines, "\n"));
}

void ControlsList::ShowControls() {
    if (list) list->text = ListText();
    if (panel) panel->SetActive(true);
}

void ControlsList::HideControls() {
    if (panel) panel->SetActive(false);
}

} // namespace game
