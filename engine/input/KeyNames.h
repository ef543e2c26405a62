#pragma once
// Every key name the game and the backends use, lower-case as in Unity ("a", "left shift", "`").
// A key is known by its index in this one table; backends translate their key codes to these.

#include <optional>
#include <span>
#include <string_view>

namespace engine {

// All known names, in a fixed order.
std::span<const std::string_view> KeyNames();
// The index of a name in KeyNames(), or none for a name not in the table.
std::optional<int> KeyIndex(std::string_view name);

} // namespace engine
