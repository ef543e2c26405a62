#pragma once
// How one field type is read from and written to scene and template data (JSON). Read
// fills `out` only when it succeeds; otherwise `out` is untouched and `error` says what was
// expected and what was found. Write gives JSON that Read takes back to the same value.
// References, enums, lists of them and records are read in FieldTable.h. The JSON is only
// declared here; the bodies that look into it live in FieldCodec.cpp.

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

#include <functional>
#include <optional>

namespace engine {

class AnimationCurve;

// Specialisations: static bool Read(const nlohmann::json& in, T& out, std::string& error);
//                  static nlohmann::json Write(const T& value);
template <class T> struct FieldCodec;

// A short form of a data value for messages: strings quoted, long values cut.
std::string DescribeFieldValue(const nlohmann::json& value);

// The pieces of a JSON list for readers that only see the JSON declared: its length (none when
// it is no list), one item, and a list made from items.
std::optional<std::size_t> JsonListLength(const nlohmann::json& in);
const nlohmann::json& JsonListItem(const nlohmann::json& list, std::size_t index);
nlohmann::json JsonList(std::size_t count, const std::function<nlohmann::json(std::size_t index)>& item);

template <> struct FieldCodec<bool> {
    static bool Read(const nlohmann::json& in, bool& out, std::string& error);
    static nlohmann::json Write(const bool& value);
};

// Whole numbers only: 3 and 3.0 are read, 3.5 is refused.
template <> struct FieldCodec<int> {
    static bool Read(const nlohmann::json& in, int& out, std::string& error);
    static nlohmann::json Write(const int& value);
};

// Any number within float range; written in the shortest form that reads back exactly.
template <> struct FieldCodec<float> {
    static bool Read(const nlohmann::json& in, float& out, std::string& error);
    static nlohmann::json Write(const float& value);
};

template <> struct FieldCodec<double> {
    static bool Read(const nlohmann::json& in, double& out, std::string& error);
    static nlohmann::json Write(const double& value);
};

template <> struct FieldCodec<std::string> {
    static bool Read(const nlohmann::json& in, std::string& out, std::string& error);
    static nlohmann::json Write(const std::string& value);
};

// Vectors are arrays: [x, y], [x, y, z], [x, y, z, w].
template <> struct FieldCodec<Vector2> {
    static bool Read(const nlohmann::json& in, Vector2& out, std::string& error);
    static nlohmann::json Write(const Vector2& value);
};

template <> struct FieldCodec<Vector3> {
    static bool Read(const nlohmann::json& in, Vector3& out, std::string& error);
    static nlohmann::json Write(const Vector3& value);
};

template <> struct FieldCodec<Vector4> {
    static bool Read(const nlohmann::json& in, Vector4& out, std::string& error);
    static nlohmann::json Write(const Vector4& value);
};

// [x, y, z, w] as given (not normalised); all zeros is refused, being no rotation at all.
template <> struct FieldCodec<Quaternion> {
    static bool Read(const nlohmann::json& in, Quaternion& out, std::string& error);
    static nlohmann::json Write(const Quaternion& value);
};

// {"keys": [[time, value], [time, value, inTangent, outTangent], ...]} with times in order;
// a key of two numbers gets smooth tangents. Written with all four numbers per key.
template <> struct FieldCodec<AnimationCurve> {
    static bool Read(const nlohmann::json& in, AnimationCurve& out, std::string& error);
    static nlohmann::json Write(const AnimationCurve& value);
};

// An array of any readable type; an element's error names its index. Read leaves `out` alone
// when any element fails.
template <class T> struct FieldCodec<std::vector<T>> {
    static bool Read(const nlohmann::json& in, std::vector<T>& out, std::string& error) {
        const std::optional<std::size_t> length = JsonListLength(in);
        if (!length) {
            error = "expected an array, got " + DescribeFieldValue(in);
            return false;
        }
        std::vector<T> elements;
        elements.reserve(*length);
        for (std::size_t i = 0; i < *length; ++i) {
            T element{}; // read one at a time: std::vector<bool> hands out no bool&
            if (!FieldCodec<T>::Read(JsonListItem(in, i), element, error)) {
                error = "element " + std::to_string(i) + ": " + error;
                return false;
            }
            elements.push_back(std::move(element));
        }
        out = std::move(elements);
        return true;
    }
    // A template only so that the JSON's full type is needed where a list is written, not here.
    template <class Json = nlohmann::json> static Json Write(const std::vector<T>& value) {
        return JsonList(value.size(), [&value](std::size_t i) { return FieldCodec<T>::Write(value[i]); });
    }
};

} // namespace engine
