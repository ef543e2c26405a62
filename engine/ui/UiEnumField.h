#pragma once
// An enum field that scene data writes by name ("radial360") instead of by number, for the UI's
// few choices. Specialise UiEnumNames<E> with a `names` array of {value, "name"} pairs; data may
// give the name or the value's position in that array. Messages list the names that are allowed.

#include "engine/data/FieldCodec.h"
#include "engine/data/ValueText.h"

#include <string>
#include <string_view>
#include <utility>

namespace engine {

template <class E> struct UiEnumNames;

template <class E> struct UiEnumField {
    E value{};
    UiEnumField() = default;
    UiEnumField(E initial) : value(initial) {}
    operator E() const { return value; }
};

template <class E> std::string_view UiEnumName(E value) {
    for (const auto& [each, name] : UiEnumNames<E>::names)
        if (each == value) return name;
    return "?";
}

template <class E> struct FieldCodec<UiEnumField<E>> {
    static bool Read(const nlohmann::json& in, UiEnumField<E>& out, std::string& error) {
        const auto& names = UiEnumNames<E>::names;
        if (in.is_string()) {
            const std::string text = in.get<std::string>();
            for (const auto& [value, name] : names)
                if (text == name) {
                    out.value = value;
                    return true;
                }
        } else if (in.is_number_integer()) {
            const auto index = in.get<long long>();
            if (index >= 0 && static_cast<std::size_t>(index) < names.size()) {
                out.value = names[static_cast<std::size_t>(index)].first;
                return true;
            }
        }
        std::string allowed;
        for (const auto& [value, name] : names)
            allowed += fmt::format("{}\"{}\"", allowed.empty() ? "" : ", ", name);
        error = fmt::format("expected one of {}, got {}", allowed, DescribeFieldValue(in));
        return false;
    }
    static nlohmann::json Write(const UiEnumField<E>& field) { return std::string(UiEnumName(field.value)); }
};

template <class E> std::string ToText(const UiEnumField<E>& field) {
    return std::string(UiEnumName(field.value));
}

} // namespace engine
