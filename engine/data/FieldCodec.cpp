/*
 * Converts field values between JSON and C++ types, one FieldCodec per type. Read checks the kind,
 * length and range of the JSON and, on a mismatch, reports what it expected beside a short
 * description of what it got. Vectors, quaternions and curve keys are built on the same float
 * helpers, so they share the float limits and the short decimal output. A Read assigns `out` only
 * once the whole value has passed, so a refused value leaves the field as it was.
 */
#include "engine/data/FieldCodec.h"

#include "engine/animation/AnimationCurve.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

using nlohmann::json;

constexpr std::size_t maxDescribedLength = 40;

// Returns false in every case, so a reader can set the message and fail in one statement.
bool Refuse(std::string& error, std::string_view expected, const json& got) {
    error = fmt::format("expected {}, got {}", expected, DescribeFieldValue(got));
    return false;
}

// The number as a float, or false when it is not a number or does not fit.
bool ReadFloatNumber(const json& in, float& out) {
    if (!in.is_number()) return false;
    // Narrowed first and tested after: 1e39 is a finite double but becomes infinity as a float, so
    // it is refused.
    const auto number = static_cast<float>(in.get<double>());
    if (!std::isfinite(number)) return false;
    out = number;
    return true;
}

// The length must match exactly, and `out` stays untouched if any entry fails. No message is set,
// which lets the curve reader try one length and then another.
template <std::size_t N> bool ReadNumbers(const json& in, std::array<float, N>& out) {
    if (!in.is_array() || in.size() != N) return false;
    std::array<float, N> numbers{};
    for (std::size_t i = 0; i < N; ++i)
        if (!ReadFloatNumber(in[i], numbers[i])) return false;
    out = numbers;
    return true;
}

template <glm::length_t N> bool ReadVector(const json& in, glm::vec<N, float>& out, std::string& error) {
    std::array<float, N> numbers{};
    if (!ReadNumbers(in, numbers)) return Refuse(error, fmt::format("an array of {} numbers", N), in);
    for (glm::length_t i = 0; i < N; ++i)
        out[i] = numbers[static_cast<std::size_t>(i)];
    return true;
}

// Components go through the float codec, so 0.1f is written as 0.1, and a non-finite component
// becomes null, which ReadVector refuses.
template <glm::length_t N> json WriteVector(const glm::vec<N, float>& value) {
    json array = json::array();
    for (glm::length_t i = 0; i < N; ++i)
        array.push_back(FieldCodec<float>::Write(value[i]));
    return array;
}

// These two texts appear only in messages; the checks are in the curve's Read, so a change of
// format has to be made in both places.
constexpr std::string_view curveShape =
    R"({"keys": [[time, value], [time, value, inTangent, outTangent], ...]})";
constexpr std::string_view keyShape = "[time, value] or [time, value, inTangent, outTangent]";

} // namespace

namespace {

// Written compactly, a few levels deep at most and only as far as the message shows: a value nested
// thousands deep (a damaged file) must not run the describing out of stack.
void Describe(const json& value, int levels, std::string& out) {
    // Scalars end the recursion. The replace handler substitutes invalid UTF-8, where the default
    // one would throw in the middle of building an error message.
    if (!value.is_structured()) {
        out += value.dump(-1, ' ', false, json::error_handler_t::replace);
        return;
    }
    const bool list = value.is_array();
    // At the last level a container is only marked: starting from four levels, [[[[[1]]]]] comes
    // out as [[[[[...]]]]].
    if (levels == 0) {
        out += list ? "[...]" : "{...}";
        return;
    }
    out += list ? '[' : '{';
    // Stops only once the text is past the limit, so whenever items are left out the caller's cut
    // also happens and the "..." shows it.
    for (auto item = value.begin(); item != value.end() && out.size() <= maxDescribedLength; ++item) {
        if (item != value.begin()) out += ',';
        // key() throws on an array's iterator, so it is asked for objects only. Wrapping the key
        // in json adds the quotes and escapes.
        if (!list) out += json(item.key()).dump(-1, ' ', false, json::error_handler_t::replace) + ':';
        Describe(*item, levels - 1, out);
    }
    out += list ? ']' : '}';
}

} // namespace

std::string DescribeFieldValue(const json& value) {
    constexpr int kDescribedLevels = 4;
    std::string text;
    Describe(value, kDescribedLevels, text);
    // Text of 40 bytes stays whole; 41 bytes become the first 37 and "...", which is 40 again.
    if (text.size() > maxDescribedLength) text = text.substr(0, maxDescribedLength - 3) + "...";
    return text;
}

// An empty list gives 0, which callers can tell apart from nullopt for something that is not a
// list.
std::optional<std::size_t> JsonListLength(const json& in) {
    if (!in.is_array()) return std::nullopt;
    return in.size();
}

// The index is not checked and must be below JsonListLength. The reference points into `list`,
// which has to outlive it.
const json& JsonListItem(const json& list, std::size_t index) {
    return list[index];
}

json JsonList(std::size_t count, const std::function<json(std::size_t index)>& item) {
    // Starting from an array and not a default json makes a count of 0 come out as [] instead of
    // null.
    json list = json::array();
    for (std::size_t i = 0; i < count; ++i)
        list.push_back(item(i));
    return list;
}

bool FieldCodec<bool>::Read(const json& in, bool& out, std::string& error) {
    if (!in.is_boolean()) return Refuse(error, "true or false", in);
    out = in.get<bool>();
    return true;
}

bool FieldCodec<int>::Read(const json& in, int& out, std::string& error) {
    constexpr auto lowest = static_cast<double>(std::numeric_limits<int>::min());
    constexpr auto highest = static_cast<double>(std::numeric_limits<int>::max());
    if (!in.is_number()) return Refuse(error, "a whole number", in);
    // Every int is exact as a double, so one check covers integers, unsigned and 3.0 alike.
    const double number = in.is_number_float()      ? in.get<double>()
                          : in.is_number_unsigned() ? static_cast<double>(in.get<std::uint64_t>())
                                                    : static_cast<double>(in.get<std::int64_t>());
    if (number != std::floor(number)) return Refuse(error, "a whole number", in);
    // Must come before the cast, since converting a double outside int's range is undefined.
    // 2147483647.0 passes and 2147483648 is refused.
    if (number < lowest || number > highest) return Refuse(error, "a whole number within int range", in);
    out = static_cast<int>(number);
    return true;
}

json FieldCodec<bool>::Write(const bool& value) {
    return value;
}
json FieldCodec<int>::Write(const int& value) {
    return value;
}

bool FieldCodec<float>::Read(const json& in, float& out, std::string& error) {
    // ReadFloatNumber tests the kind as well; testing it here first gives "abc" and 1e39 different
    // messages.
    if (!in.is_number()) return Refuse(error, "a number", in);
    if (!ReadFloatNumber(in, out)) return Refuse(error, "a number within float range", in);
    return true;
}

json FieldCodec<float>::Write(const float& value) {
    if (!std::isfinite(value))
        return nullptr; // JSON has no such numbers; Read refuses this, so nothing passes silently
    // fmt gives the shortest text that reads back as the same float ("0.1", not 0.100000001...).
    return std::strtod(fmt::format("{}", value).c_str(), nullptr);
}

bool FieldCodec<double>::Read(const json& in, double& out, std::string& error) {
    if (!in.is_number()) return Refuse(error, "a number", in);
    out = in.get<double>();
    return true;
}

json FieldCodec<double>::Write(const double& value) {
    return value;
}

bool FieldCodec<std::string>::Read(const json& in, std::string& out, std::string& error) {
    if (!in.is_string()) return Refuse(error, "a string", in);
    out = in.get<std::string>();
    return true;
}

json FieldCodec<std::string>::Write(const std::string& value) {
    return value;
}

bool FieldCodec<Vector2>::Read(const json& in, Vector2& out, std::string& error) {
    return ReadVector(in, out, error);
}
json FieldCodec<Vector2>::Write(const Vector2& value) {
    return WriteVector(value);
}

bool FieldCodec<Vector3>::Read(const json& in, Vector3& out, std::string& error) {
    return ReadVector(in, out, error);
}
json FieldCodec<Vector3>::Write(const Vector3& value) {
    return WriteVector(value);
}

bool FieldCodec<Vector4>::Read(const json& in, Vector4& out, std::string& error) {
    return ReadVector(in, out, error);
}
json FieldCodec<Vector4>::Write(const Vector4& value) {
    return WriteVector(value);
}

bool FieldCodec<Quaternion>::Read(const json& in, Quaternion& out, std::string& error) {
    std::array<float, 4> numbers{};
    if (!ReadNumbers(in, numbers)) return Refuse(error, "an array of 4 numbers [x, y, z, w]", in);
    // All zeros has no direction and cannot be normalized. Other lengths are neither refused nor
    // corrected, so [0, 0, 0, 2] is stored as it stands.
    if (numbers == std::array<float, 4>{})
        return Refuse(error, "a rotation [x, y, z, w] that is not all zeros", in);
    // Members by name: glm's constructor takes w first.
    out.x = numbers[0];
    out.y = numbers[1];
    out.z = numbers[2];
    out.w = numbers[3];
    return true;
}

json FieldCodec<Quaternion>::Write(const Quaternion& value) {
    // Naming the members fixes the order as x, y, z, w, the one Read takes, however glm lays them
    // out.
    return WriteVector(Vector4(value.x, value.y, value.z, value.w));
}

bool FieldCodec<AnimationCurve>::Read(const json& in, AnimationCurve& out, std::string& error) {
    if (!in.is_object()) return Refuse(error, curveShape, in);
    // Runs before "keys" is looked up, so {"key": []} gets a message naming the misspelled member.
    for (const auto& [member, unused] : in.items())
        if (member != "keys") {
            error = fmt::format("unknown member \"{}\"; expected {}", member, curveShape);
            return false;
        }
    const auto keysIt = in.find("keys");
    if (keysIt == in.end() || !keysIt->is_array()) return Refuse(error, curveShape, in);

    std::vector<CurveKey> keys;
    std::vector<std::size_t> smoothed;
    for (std::size_t i = 0; i < keysIt->size(); ++i) {
        const json& entry = (*keysIt)[i];
        CurveKey key;
        std::array<float, 2> point{};
        std::array<float, 4> full{};
        // The exact length tells the two forms apart, so three numbers match neither. The index of
        // a key without tangents is remembered for smoothing after the loop.
        if (ReadNumbers(entry, point)) {
            key = {point[0], point[1], 0.0f, 0.0f};
            smoothed.push_back(i);
        } else if (ReadNumbers(entry, full)) {
            key = {full[0], full[1], full[2], full[3]};
        } else {
            error = fmt::format("key {}: expected {}, got {}", i, keyShape, DescribeFieldValue(entry));
            return false;
        }
        // Equal times are allowed: keys at 0, 1, 1 pass, while 0, 2, 1 is refused at key 2.
        if (!keys.empty() && key.time < keys.back().time) {
            error =
                fmt::format("key {}: time {} comes before the previous key's time {}; keys go in time order",
                            i, key.time, keys.back().time);
            return false;
        }
        keys.push_back(key);
    }
    // An empty list gets this far and makes a curve with no keys. Smoothing waits until the curve
    // holds the whole list, and the remembered indexes are positions in that list.
    AnimationCurve curve(std::move(keys));
    for (std::size_t index : smoothed)
        curve.SmoothTangents(index);
    out = std::move(curve);
    return true;
}

json FieldCodec<AnimationCurve>::Write(const AnimationCurve& value) {
    json keys = json::array();
    for (const CurveKey& key : value.Keys())
        keys.push_back(WriteVector(Vector4(key.time, key.value, key.inTangent, key.outTangent)));
    // The library turns a braced list of pairs that start with a string into an object, so this is
    // {"keys": [...]} and not a nested array.
    return json{{"keys", keys}};
}

} // namespace engine
