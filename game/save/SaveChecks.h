#pragma once
// Checks of the values a save hands to the game, made before any of an entity's record is applied:
// a save is outside input, and a number out of range (a scale of 2e19, a NaN, a hero inside a wall)
// must refuse its own record with a message naming it rather than reach the engine further down.
// Each check gives "" when the value may be applied, else what is wrong with it, naming the field.

#include "game/save/SaveValues.h"

#include <cmath>
#include <fmt/format.h>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

// Farther from the world's origin than any level lies, by far; a saved place beyond is no place.
inline constexpr float kWorldExtent = 100000;
// Larger than anything the game scales; the scale of a saved placement beyond is refused.
inline constexpr float kLargestScale = 1000;

std::string CheckPlace(std::string_view field, const Vector3Data& position);
// Finite, or all zeros (a rotation the game does not keep: the object keeps its own).
std::string CheckRotation(std::string_view field, const Vector4Data& rotation);
std::string CheckScale(std::string_view field, const Vector3Data& scale);
// A local placement: its position, rotation and scale.
std::string CheckPlacement(const LocRotScale& local);

// A number from low to high, both included; for floats also finite.
template <class T> std::string CheckRange(std::string_view field, T value, T low, T high) {
    static_assert(std::is_arithmetic_v<T>);
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return fmt::format("\"{}\" is {}, not a number", field, value);
    if (value < low || value > high)
        return fmt::format("\"{}\" is {}, outside {} to {}", field, value, low, high);
    return {};
}

} // namespace game
