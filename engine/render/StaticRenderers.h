#pragma once
// The mesh renderers a view may see, found without looking at every renderer of the world: those on
// static objects (see SceneBuilder.h; a level's walls, floors and ceilings, most of a dungeon) are
// filed once in a grid over the ground by where they stand, and a view asks for the grid squares
// under its volume; every other renderer is listed as it is. The lists follow the world's
// components: a renderer that wakes is filed, one destroyed drops out.

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <unordered_map>
#include <vector>

namespace engine {

class MeshRenderer;

class StaticRenderers : public WorldSystem {
public:
    explicit StaticRenderers(World& world) : world_(world) {}

    // Every renderer that may lie in the view volume of `viewProjection`, each once: the static ones
    // standing under it, then all the others. Active or not, enabled or not: the caller looks.
    void Gather(const glm::mat4& viewProjection, std::vector<const MeshRenderer*>& found);

    void SceneUnloading() override;

    static constexpr float kSquare = 8; // units of ground a grid square covers

private:
    struct Filed {
        Ref<MeshRenderer> renderer;
    };
    void Refresh();
    static std::int64_t Key(int x, int z) { return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(z); }

    World& world_;
    std::uint64_t version_ = ~std::uint64_t{0}; // the world's components when the lists were made
    std::uint32_t generation_ = 1;             // renderers filed before a clear carry an older one
    std::unordered_map<std::int64_t, std::vector<Filed>> squares_;
    float largestRadius_ = 0; // of a filed renderer's bounding sphere
    std::vector<MeshRenderer*> moving_;
};

} // namespace engine
