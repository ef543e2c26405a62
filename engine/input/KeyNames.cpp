/*
 * Holds the fixed table of key names and turns a name into its position there. The full list, the
 * gamepad's part and the lookup map are all derived from this one table, so an index from KeyIndex
 * fits the span KeyNames returns. Nothing changes once the map is built.
 */
#include "engine/input/KeyNames.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

namespace engine {

namespace {

// The index is the position here, counted from 0: "a" is 0, "z" 25, "0" 26 and "up" 36. Inserting
// an entry shifts those after it, and names must be unique, as the map keeps the first of two.
constexpr std::array kKeyNames = std::to_array<std::string_view>({
    // letters and digits
    "a",
    "b",
    "c",
    "d",
    "e",
    "f",
    "g",
    "h",
    "i",
    "j",
    "k",
    "l",
    "m",
    "n",
    "o",
    "p",
    "q",
    "r",
    "s",
    "t",
    "u",
    "v",
    "w",
    "x",
    "y",
    "z",
    "0",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    // arrows and editing
    "up",
    "down",
    "left",
    "right",
    "space",
    "return",
    "escape",
    "backspace",
    "tab",
    "delete",
    "insert",
    "home",
    "end",
    "page up",
    "page down",
    // modifiers
    "left shift",
    "right shift",
    "left ctrl",
    "right ctrl",
    "left alt",
    "right alt",
    "left cmd",
    "right cmd",
    "caps lock",
    // function keys
    "f1",
    "f2",
    "f3",
    "f4",
    "f5",
    "f6",
    "f7",
    "f8",
    "f9",
    "f10",
    "f11",
    "f12",
    // punctuation
    "`",
    "-",
    "=",
    "[",
    "]",
    "\\",
    ";",
    "'",
    ",",
    ".",
    "/",
    // keypad
    "[0]",
    "[1]",
    "[2]",
    "[3]",
    "[4]",
    "[5]",
    "[6]",
    "[7]",
    "[8]",
    "[9]",
    "[.]",
    "[/]",
    "[*]",
    "[-]",
    "[+]",
    "[enter]",
    // others
    "print screen",
    "scroll lock",
    "pause",
    "numlock",
    // gamepad buttons, the triggers pulled past half way and the left stick's four directions
    "pad a",
    "pad b",
    "pad x",
    "pad y",
    "pad back",
    "pad start",
    "pad guide",
    "pad left stick",
    "pad right stick",
    "pad left shoulder",
    "pad right shoulder",
    "pad up",
    "pad down",
    "pad left",
    "pad right",
    "pad left trigger",
    "pad right trigger",
    "left stick up",
    "left stick down",
    "left stick left",
    "left stick right",
});
constexpr std::string_view kFirstGamepadKey = "pad a";

} // namespace

std::span<const std::string_view> KeyNames() {
    return kKeyNames;
}

std::span<const std::string_view> GamepadKeyNames() {
    // Everything from this entry to the end counts as the gamepad's, so a keyboard key must go
    // above it.
    const auto first = std::ranges::find(kKeyNames, kFirstGamepadKey);
    return {first, kKeyNames.end()};
}

std::optional<int> KeyIndex(std::string_view name) {
    // Built on the first call. The views can be keys because they point at string literals, which
    // live as long as the program. Matching is exact: "A" finds nothing.
    static const std::unordered_map<std::string_view, int> byName = [] {
        std::unordered_map<std::string_view, int> map;
        for (std::size_t i = 0; i < kKeyNames.size(); ++i)
            map.emplace(kKeyNames[i], static_cast<int>(i));
        return map;
    }();
    auto found = byName.find(name);
    if (found == byName.end()) return std::nullopt;
    return found->second;
}

} // namespace engine
