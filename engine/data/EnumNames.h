#pragma once
// An enum that data files write by name. Its one list of names, beside its declaration, in the
// order of its values from 0, gives both the names and how many values there are:
//
//     enum class Glow { Steady, Flicker, Pulse };
//     template <> struct engine::EnumNames<Glow> {
//         static constexpr std::string_view names[] = {"Steady", "Flicker", "Pulse"};
//     };
//
// A field of such an enum reads "Flicker", or the number 1 where saved files and older content
// hold numbers; it prints as its name.

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

template <class E> struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    std::size(EnumNames<E>::names);
};

template <NamedEnum E> constexpr int EnumCount() {
    return static_cast<int>(std::size(EnumNames<E>::names));
}

// The value's name, or "?" for a value outside the list.
template <NamedEnum E> constexpr std::string_view EnumName(E value) {
    const auto index = static_cast<long long>(value);
    return index >= 0 && index < EnumCount<E>() ? EnumNames<E>::names[index] : std::string_view("?");
}

template <NamedEnum E> constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (int index = 0; index < EnumCount<E>(); ++index)
        if (EnumNames<E>::names[index] == name) return static_cast<E>(index);
    return std::nullopt;
}

} // namespace engine
