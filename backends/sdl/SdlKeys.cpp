/*
 * Translates SDL key codes into the engine's key names, and checks that the two sets of names
 * agree. Both public functions read one lookup table, built on the first call that needs it and
 * not changed afterwards, so no setup call has to come first. The table joins a handwritten list
 * of named keys with the letters and digits picked out of the engine's own list. A lookup goes
 * from code to name by hash, while the check compares names in both directions and returns its
 * findings as text, leaving the reaction to the caller.
 */
#include "backends/sdl/SdlKeys.h"

#include <algorithm>

#include "engine/input/KeyNames.h"

#include <span>
#include <string>
#include <unordered_map>

namespace sdl {
namespace {

// The table is a function-local static, so it is built once, on first use, and later calls return
// the same object. It stores string views, not copies: the literals below last as long as the
// program, and the names taken from engine::KeyNames() must have storage that lasts as long too,
// or the entries for letters and digits would dangle.
const std::unordered_map<SDL_Keycode, std::string_view>& Table() {
    static const std::unordered_map<SDL_Keycode, std::string_view> table = [] {
        // The spelling here has to match the engine's exactly, spaces included, because names are
        // compared as text: "page up" would not match "pageup". Keypad keys carry brackets to keep
        // them distinct from the main row, so the keypad's 5 gives "[5]" and the row's 5 gives
        // "5".
        std::unordered_map<SDL_Keycode, std::string_view> keys{{SDLK_UP, "up"},
                                                               {SDLK_DOWN, "down"},
                                                               {SDLK_LEFT, "left"},
                                                               {SDLK_RIGHT, "right"},
                                                               {SDLK_SPACE, "space"},
                                                               {SDLK_RETURN, "return"},
                                                               {SDLK_ESCAPE, "escape"},
                                                               {SDLK_BACKSPACE, "backspace"},
                                                               {SDLK_TAB, "tab"},
                                                               {SDLK_DELETE, "delete"},
                                                               {SDLK_INSERT, "insert"},
                                                               {SDLK_HOME, "home"},
                                                               {SDLK_END, "end"},
                                                               {SDLK_PAGEUP, "page up"},
                                                               {SDLK_PAGEDOWN, "page down"},
                                                               {SDLK_LSHIFT, "left shift"},
                                                               {SDLK_RSHIFT, "right shift"},
                                                               {SDLK_LCTRL, "left ctrl"},
                                                               {SDLK_RCTRL, "right ctrl"},
                                                               {SDLK_LALT, "left alt"},
                                                               {SDLK_RALT, "right alt"},
                                                               {SDLK_LGUI, "left cmd"},
                                                               {SDLK_RGUI, "right cmd"},
                                                               {SDLK_CAPSLOCK, "caps lock"},
                                                               {SDLK_F1, "f1"},
                                                               {SDLK_F2, "f2"},
                                                               {SDLK_F3, "f3"},
                                                               {SDLK_F4, "f4"},
                                                               {SDLK_F5, "f5"},
                                                               {SDLK_F6, "f6"},
                                                               {SDLK_F7, "f7"},
                                                               {SDLK_F8, "f8"},
                                                               {SDLK_F9, "f9"},
                                                               {SDLK_F10, "f10"},
                                                               {SDLK_F11, "f11"},
                                                               {SDLK_F12, "f12"},
                                                               {SDLK_BACKQUOTE, "`"},
                                                               {SDLK_MINUS, "-"},
                                                               {SDLK_EQUALS, "="},
                                                               {SDLK_LEFTBRACKET, "["},
                                                               {SDLK_RIGHTBRACKET, "]"},
                                                               {SDLK_BACKSLASH, "\\"},
                                                               {SDLK_SEMICOLON, ";"},
                                                               {SDLK_QUOTE, "'"},
                                                               {SDLK_COMMA, ","},
                                                               {SDLK_PERIOD, "."},
                                                               {SDLK_SLASH, "/"},
                                                               {SDLK_KP_0, "[0]"},
                                                               {SDLK_KP_1, "[1]"},
                                                               {SDLK_KP_2, "[2]"},
                                                               {SDLK_KP_3, "[3]"},
                                                               {SDLK_KP_4, "[4]"},
                                                               {SDLK_KP_5, "[5]"},
                                                               {SDLK_KP_6, "[6]"},
                                                               {SDLK_KP_7, "[7]"},
                                                               {SDLK_KP_8, "[8]"},
                                                               {SDLK_KP_9, "[9]"},
                                                               {SDLK_KP_PERIOD, "[.]"},
                                                               {SDLK_KP_DIVIDE, "[/]"},
                                                               {SDLK_KP_MULTIPLY, "[*]"},
                                                               {SDLK_KP_MINUS, "[-]"},
                                                               {SDLK_KP_PLUS, "[+]"},
                                                               {SDLK_KP_ENTER, "[enter]"},
                                                               {SDLK_PRINTSCREEN, "print screen"},
                                                               {SDLK_SCROLLLOCK, "scroll lock"},
                                                               {SDLK_PAUSE, "pause"},
                                                               {SDLK_NUMLOCKCLEAR, "numlock"}};
        // Letters and digits come from the engine's list, so one that the engine leaves out gets
        // no entry here and KeyName returns empty for it.
        const std::span<const std::string_view> names = engine::KeyNames();
        // The length test rejects "[5]" and "f1", and the character ranges reject punctuation such
        // as "-", which is listed by hand above. For "a" the key stored is 97, the value of both
        // 'a' and SDLK_a. emplace leaves an existing entry alone, so a handwritten name would win
        // over one added here.
        for (const std::string_view name : names)
            if (name.size() == 1 &&
                ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9')))
                keys.emplace(static_cast<SDL_Keycode>(name[0]),
                             name); // SDL's codes for these are their characters
        return keys;
    }();
    return table;
}

} // namespace

// The returned view points at the literal or at the engine's name, not at a temporary, so the
// caller may keep it after the call.
std::string_view KeyName(SDL_Keycode key) {
    // find is used because the table is const and a miss must not add an entry; a key outside the
    // table ends up as an empty view, which callers have to test for.
    auto found = Table().find(key);
    return found == Table().end() ? std::string_view{} : found->second;
}

// Makes two passes and joins the findings with ", ". A name missing from the engine appears bare,
// and one missing from the table has "never pressed: " before it, as in "foo, never pressed: bar".
std::string UnknownKeyNames() {
    std::string unknown;
    // The order of names from this pass follows the unordered map, so it is unspecified and should
    // not be relied on when comparing results.
    for (const auto& [key, name] : Table())
        if (!engine::KeyIndex(name)) unknown += (unknown.empty() ? "" : ", ") + std::string(name);
    // And the other way: a name no key of the window gives could never be pressed.
    const std::span<const std::string_view> names = engine::KeyNames();
    // Gamepad names are left out because no keyboard key gives them. Cutting them off by count
    // relies on their standing together at the end of KeyNames(): with 100 names of which 16 are
    // gamepad ones, the first 84 are checked. The search runs through the table's values, since
    // the map is keyed by code and cannot look up a name directly.
    for (const std::string_view name : names.first(names.size() - engine::GamepadKeyNames().size()))
        if (std::ranges::none_of(Table(), [&](const auto& entry) { return entry.second == name; }))
            unknown += (unknown.empty() ? "never pressed: " : ", never pressed: ") + std::string(name);
    return unknown;
}

} // namespace sdl
