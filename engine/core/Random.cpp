#include "engine/core/Random.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// Ken Perlin's shuffled lattice, built once by a fixed Fisher-Yates shuffle so no table is
// typed in by hand; doubled so lookups need no wrap.
const std::array<std::uint8_t, 512>& Permutation() {
    static const std::array<std::uint8_t, 512> table = [] {
        std::array<std::uint8_t, 256> order{};
        for (int i = 0; i < 256; ++i)
            order[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
        std::uint32_t state = 0x9E3779B9u; // xorshift32: fixed forever, so the noise never changes
        for (std::size_t i = 255; i > 0; --i) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            std::swap(order[i], order[state % (i + 1)]);
        }
        std::array<std::uint8_t, 512> doubled{};
        for (std::size_t i = 0; i < 512; ++i)
            doubled[i] = order[i & 255];
        return doubled;
    }();
    return table;
}

float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// Dot product of the offset with one of eight gradient directions.
float Gradient(std::uint8_t hash, float x, float y) {
    switch (hash & 7) {
    case 0:
        return x + y;
    case 1:
        return -x + y;
    case 2:
        return x - y;
    case 3:
        return -x - y;
    case 4:
        return x;
    case 5:
        return -x;
    case 6:
        return y;
    default:
        return -y;
    }
}

// The lattice cell's index modulo 256, safe for any finite coordinate (no integer overflow).
std::size_t LatticeIndex(float cell) {
    auto index = static_cast<int>(std::fmod(cell, 256.0f));
    if (index < 0) index += 256;
    return static_cast<std::size_t>(index);
}

} // namespace

Random::Random(std::uint32_t seed) : generator(seed) {}

void Random::Reseed(std::uint32_t seed) {
    generator.seed(seed);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Lemire's multiply-and-reject: unbiased, and fixed by this code rather than the library.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    std::uint64_t product = static_cast<std::uint64_t>(generator()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(generator()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(product >> 32));
}

float Random::Range(float min, float maxInclusive) {
    if (!(maxInclusive > min)) return min;
    return std::clamp(min + (maxInclusive - min) * Value(), min, maxInclusive);
}

float Random::Value() {
    return static_cast<float>(static_cast<double>(generator()) / static_cast<double>(std::mt19937::max()));
}

Vector2 Random::InsideUnitCircle() {
    // Rejection from the enclosing square keeps the density uniform.
    for (;;) {
        const Vector2 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(point, point) <= 1.0f) return point;
    }
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        const Vector3 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(point, point) <= 1.0f) return point;
    }
}

std::uint64_t StableHash(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : text) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::uint32_t StreamSeed(std::uint32_t worldSeed, std::string_view key) {
    // SplitMix64's finaliser spreads seeds and keys that differ in one bit over the whole word,
    // so neighbouring world seeds do not give neighbouring streams.
    std::uint64_t mixed = StableHash(key) ^ (static_cast<std::uint64_t>(worldSeed) * 0x9E3779B97F4A7C15ull);
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ull;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBull;
    mixed ^= mixed >> 31;
    return static_cast<std::uint32_t>(mixed >> 32);
}

float PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const auto& perm = Permutation();
    const float cellX = std::floor(x);
    const float cellY = std::floor(y);
    const std::size_t ix = LatticeIndex(cellX);
    const std::size_t iy = LatticeIndex(cellY);
    const float fx = x - cellX;
    const float fy = y - cellY;
    const float u = Fade(fx);
    const float v = Fade(fy);

    const std::uint8_t a = perm[perm[ix] + iy];
    const std::uint8_t b = perm[perm[ix + 1] + iy];
    const std::uint8_t c = perm[perm[ix] + iy + 1];
    const std::uint8_t d = perm[perm[ix + 1] + iy + 1];
    const float bottom = Lerp(Gradient(a, fx, fy), Gradient(b, fx - 1.0f, fy), u);
    const float top = Lerp(Gradient(c, fx, fy - 1.0f), Gradient(d, fx - 1.0f, fy - 1.0f), u);
    const float noise = Lerp(bottom, top, v); // within about [-1, 1]
    return std::clamp(0.5f + 0.5f * noise, 0.0f, 1.0f);
}

} // namespace engine
