#pragma once
// Seeded random numbers: the same seed gives the same sequence on every run and machine
// (the ranges are computed here, not by the standard library's distributions), so tests
// and replays can fix a seed. PerlinNoise is a pure function of its inputs.

#include <cstdint>
#include <random>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    explicit Random(std::uint32_t seed);

    void Reseed(std::uint32_t seed);

    // Uniform in [min, maxExclusive); min when maxExclusive <= min.
    int Range(int min, int maxExclusive);
    // Uniform in [min, maxInclusive]; min when maxInclusive <= min.
    float Range(float min, float maxInclusive);
    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform over the disc of radius 1.
    Vector2 InsideUnitCircle();
    // Uniform over the ball of radius 1.
    Vector3 InsideUnitSphere();

private:
    std::mt19937 generator;
};

// A hash of the text that is the same on every run, machine and build (std::hash is not):
// 64-bit FNV-1a.
std::uint64_t StableHash(std::string_view text);

// The seed of one stream of dice, drawn from the world's seed and a key naming who throws them,
// so that each thrower's dice depend on nothing else in the world.
std::uint32_t StreamSeed(std::uint32_t worldSeed, std::string_view key);

// Smooth 2D gradient noise in [0, 1]: continuous, the same for the same inputs on every run,
// and 0.5 at whole-number coordinates.
float PerlinNoise(float x, float y);

} // namespace engine
