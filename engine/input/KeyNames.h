#pragma once
// Every key name the game and the backends use, lower-case as in Unity ("a", "left shift", "`"),
// the keyboard's and then a gamepad's ("pad a", "left stick up"). A key is known by its index in
// this one table; backends translate their key codes and gamepad buttons to these.

#include <optional>
#include <span>
#include <string_view>

namespace engine {

// All known names, in a fixed order.
std::span<const std::string_view> KeyNames();
// The gamepad's names: the end of KeyNames().
std::span<const std::string_view> GamepadKeyNames();
// The index of a name in KeyNames(), or none for a name not in the table.
std::optional<int> KeyIndex(std::string_view name);

} // namespace engine
