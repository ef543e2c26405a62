#pragma once
// The mesh renderers a view may see, found without looking at every renderer of the world: those on
// static objects (see SceneBuilder.h; a level's walls, floors and ceilings, most of a dungeon) are
// filed once in a grid over the ground by where they stand, and a view asks for the grid squares
// under its volume; every other renderer is listed as it is. The lists follow the world's
// components: a renderer that wakes is filed, one destroyed drops out.
// With merging on (the window's renderer asks for it), the plain walls, floors and ceilings of each
// grid square become one StaticMesh instead (see StaticMesh.h), made when a view first asks for the
// square and made again when one of them is switched off, on or destroyed.

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"
#include "engine/render/StaticMesh.h"

#include <array>
#include <cmath>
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
    // With `merged`, also the merged meshes of the squares under the view (their renderers are then
    // not in `found`).
    // A square's mesh is cut finer the nearer `eye` it lies (kDetail).
    void Gather(const glm::mat4& viewProjection, std::vector<const MeshRenderer*>& found,
                std::vector<const StaticMesh*>* merged = nullptr, const Vector3& eye = {0, 0, 0});

    struct Detail {
        float within; // the square's nearest point at most this far from the eye (on the ground)
        float step;   // a face's squares' side
    };
    static constexpr std::array<Detail, 3> kDetail{{{4, 1}, {12, 2}, {INFINITY, 4}}};

    void SetMergeSurfaces(bool merge);
    bool MergesSurfaces() const { return merge_; }

    void SceneUnloading() override;

    static constexpr float kSquare = 8; // units of ground a grid square covers

private:
    struct Filed {
        Ref<MeshRenderer> renderer;
    };
    struct Merged {
        Ref<MeshRenderer> renderer;
        glm::mat4 model{1};
        bool shown = false; // in the mesh: alive, enabled and active when it was last looked at
        bool cube = false;  // its faces may cover a neighbour's
    };
    struct Square {
        std::vector<Filed> renderers;
        std::vector<Merged> merged;
        std::array<StaticMesh, kDetail.size()> meshes;
        std::array<bool, kDetail.size()> built{};
        std::uint64_t lastGathered = 0;
        int x = 0, z = 0;
    };
    // A merged mesh not asked for in this many gathers is let go (made again when seen).
    static constexpr std::uint64_t kKeepGathers = 1200;
    void Refresh();
    void Unbuild(int x, int z); // the square and its neighbours: their faces may lie against it
    void Collect(Square& square, std::vector<const MeshRenderer*>& found, bool merging);
    // Follows the merged renderers switched on, off or destroyed since the square was last looked at.
    void Check(Square& square);
    std::vector<glm::vec4> LampsNear(const Square& square) const;
    static std::int64_t Key(int x, int z) { return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(z); }

    World& world_;
    std::uint64_t version_ = ~std::uint64_t{0}; // the world's components when the lists were made
    std::uint32_t generation_ = 1;             // renderers filed before a clear carry an older one
    std::unordered_map<std::int64_t, Square> squares_;
    bool merge_ = false;
    CubeFaces cubes_; // of the merged renderers shown
    std::uint64_t gathers_ = 0;
    std::vector<Square*> gathered_;
    float largestRadius_ = 0; // of a filed renderer's bounding sphere
    std::vector<MeshRenderer*> moving_;
};

} // namespace engine
