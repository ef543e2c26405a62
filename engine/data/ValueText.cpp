/*
 * Turns values into printable text through overloads of one name, so vectors and object references
 * are built from the number and string forms and share their rules. Curves go through their data
 * codec instead, and print as JSON.
 */
#include "engine/data/ValueText.h"

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/data/FieldCodec.h"

#include <charconv>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {
template <class Number> std::string Shortest(Number value) {
    // Negative zero compares equal to 0, so it is caught here too.
    if (value == 0) return "0"; // and not "-0"
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("?");
}
} // namespace

// Kept apart from double so the digits are the shortest for a float: 0.1f prints 0.1, where
// widening it first would print 0.10000000149011612.
std::string ToText(float value) {
    return Shortest(value);
}
std::string ToText(double value) {
    return Shortest(value);
}
std::string ToText(int value) {
    return std::to_string(value);
}
std::string ToText(bool value) {
    return value ? "true" : "false";
}

std::string ToText(std::string_view value) {
    std::string text = "\"";
    // Quotes and backslashes gain a backslash, and a newline becomes two characters, so the text
    // stays on one line; other control characters pass through unchanged.
    for (char c : value) {
        if (c == '"' || c == '\\') text += '\\';
        if (c == '\n') {
            text += "\\n";
            continue;
        }
        text += c;
    }
    return text + "\"";
}

std::string ToText(const Vector2& v) {
    return fmt::format("({}, {})", ToText(v.x), ToText(v.y));
}
std::string ToText(const Vector3& v) {
    return fmt::format("({}, {}, {})", ToText(v.x), ToText(v.y), ToText(v.z));
}
std::string ToText(const Vector4& v) {
    return fmt::format("({}, {}, {}, {})", ToText(v.x), ToText(v.y), ToText(v.z), ToText(v.w));
}
std::string ToText(const Quaternion& q) {
    return fmt::format("({}, {}, {}, {})", ToText(q.x), ToText(q.y), ToText(q.z), ToText(q.w));
}

std::string ToText(const AnimationCurve& value) {
    return FieldCodec<AnimationCurve>::Write(value).dump();
}

std::string ObjectText(const Object* object) {
    // The liveness test comes before the casts, so a destroyed object prints like an empty
    // reference and its path is never asked for.
    if (!object || !object->IsAlive()) return "null";
    if (auto* gameObject = dynamic_cast<const GameObject*>(object)) return ToText(gameObject->Path());
    if (auto* component = dynamic_cast<const Component*>(object))
        return ToText(component->gameObject().Path() + "." + component->TypeName());
    return "null";
}

} // namespace engine
