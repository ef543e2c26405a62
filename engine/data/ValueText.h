#pragma once
// Values as the runner and the console print them: numbers in their shortest round-trip form,
// vectors "(x, y, z)", quaternions "(x, y, z, w)", booleans true/false, strings in double quotes,
// references as the full path of the target object ("Canvas/HUD/Health Bar", with ".Image" for a
// component), so a printed reference can be found again; null when empty; named enums by name;
// lists in brackets.

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/EnumNames.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class AnimationCurve;

std::string ToText(float value);
std::string ToText(double value);
std::string ToText(int value);
std::string ToText(bool value);
std::string ToText(std::string_view value);
inline std::string ToText(const std::string& value) {
    return ToText(std::string_view(value));
}
inline std::string ToText(const char* value) {
    return ToText(std::string_view(value));
}
std::string ToText(const Vector2& value);
std::string ToText(const Vector3& value);
std::string ToText(const Vector4& value);
std::string ToText(const Quaternion& value);
// As data writes it: {"keys": [[time, value, inTangent, outTangent], ...]}.
std::string ToText(const AnimationCurve& value);
// The path of a live object, or of a component's object with its type after a dot; else null.
std::string ObjectText(const Object* object);

template <class T> std::string ToText(const Ref<T>& value) {
    return ObjectText(value.Get());
}

// An enum with EnumNames by its name, any other by its number.
template <class E>
requires std::is_enum_v<E> std::string ToText(E value) {
    if constexpr (NamedEnum<E>)
        return std::string(EnumName(value));
    else
        return ToText(static_cast<int>(value));
}

template <class T> std::string ToText(const std::vector<T>& values) {
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) text += ", ";
        text += ToText(values[i]);
    }
    return text + "]";
}

} // namespace engine
