#pragma once
// The small value types of physics queries: rays, hits, axis-aligned bounds and layer masks.
// A hit's pointers are valid for the frame it was made in; keep a Ref to hold on longer.

#include "engine/core/Math.h"

#include <cstdint>
#include <limits>
#include <string>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// Bit n stands for layer n (GameObject::Layer, 0..31).
using LayerMask = std::uint32_t;
inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kAllLayers = 0xffffffffu;
// The layer that ordinary ray casts pass through, and the mask that leaves it out.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr LayerMask kDefaultRaycastLayers = ~(LayerMask{1} << kIgnoreRaycastLayer);
inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < kLayerCount ? LayerMask{1} << layer : LayerMask{0};
}

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1}; // need not be unit length; queries normalise it
    Vector3 GetPoint(float distance) const { return origin + glm::normalize(direction) * distance; }
};

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // the body the collider belongs to, if any
    // The rigid body's object when the collider belongs to one, else the collider's own object.
    GameObject* object = nullptr;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;

    // The tag of `object` ("Untagged" when empty-handed).
    const std::string& Tag() const;
};

struct Bounds {
    Vector3 min{0, 0, 0};
    Vector3 max{0, 0, 0};
    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return max - min; }
    bool Overlaps(const Bounds& other) const {
        return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y && max.y >= other.min.y &&
               min.z <= other.max.z && max.z >= other.min.z;
    }
    bool operator==(const Bounds&) const = default;
};

} // namespace engine
