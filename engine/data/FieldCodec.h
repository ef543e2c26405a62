#pragma once
// How one field type is read from and written to scene and template data (JSON). Read
// fills `out` only when it succeeds; otherwise `out` is untouched and `error` says what was
// expected and what was found. Write gives JSON that Read takes back to the same value.
// References, enums, lists of them and records are read in FieldTable.h.

#include <cstddef>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Math.h"

namespace engine {

// Specialisations: static bool Read(const nlohmann::json& in, T& out, std::string& error);
//                  static nlohmann::json Write(const T& value);
template <class T> struct FieldCodec;

// A short form of a data value for messages: strings quoted, long values cut.
std::string DescribeFieldValue(const nlohmann::json& value);

template <> struct FieldCodec<bool> {
    static bool Read(const nlohmann::json& in, bool& out, std::string& error);
    static nlohmann::json Write(const bool& value) { return value; }
};

// Whole numbers only: 3 and 3.0 are read, 3.5 is refused.
template <> struct FieldCodec<int> {
    static bool Read(const nlohmann::json& in, int& out, std::string& error);
    static nlohmann::json Write(const int& value) { return value; }
};

// Any number within float range; written in the shortest form that reads back exactly.
template <> struct FieldCodec<float> {
    static bool Read(const nlohmann::json& in, float& out, std::string& error);
    static nlohmann::json Write(const float& value);
};

template <> struct FieldCodec<double> {
    static bool Read(const nlohmann::json& in, double& out, std::string& error);
    static nlohmann::json Write(const double& value) { return value; }
};

template <> struct FieldCodec<std::string> {
    static bool Read(const nlohmann::json& in, std::string& out, std::string& error);
    static nlohmann::json Write(const std::string& value) { return value; }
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

// An array of any readable type; an element's error names its index.
template <class T> struct FieldCodec<std::vector<T>> {
    static bool Read(const nlohmann::json& in, std::vector<T>& out, std::string& error) {
        if (!in.is_array()) {
            error = fmt::format("expected an array, got {}", DescribeFieldValue(in));
            return false;
        }
        std::vector<T> elements;
        elements.reserve(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            T element{}; // read one at a time: std::vector<bool> hands out no bool&
            if (!FieldCodec<T>::Read(in[i], element, error)) {
                error = fmt::format("element {}: {}", i, error);
                return false;
            }
            elements.push_back(std::move(element));
        }
        out = std::move(elements);
        return true;
    }
    static nlohmann::json Write(const std::vector<T>& value) {
        nlohmann::json array = nlohmann::json::array();
        for (const T& element : value)
            array.push_back(FieldCodec<T>::Write(element));
        return array;
    }
};

} // namespace engine
