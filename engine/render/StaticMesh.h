#pragma once
// The flat faces of a stretch of static walls, floors and ceilings merged into one mesh in world
// units, so a software renderer draws them in a few draws and lights and fogs them per vertex
// instead of per pixel. Each face is cut into squares of at most `step` units: near the eye a unit,
// fine enough that a torch's pool of light and the fog's edge keep their shape when the vertices'
// values are blended across a square; farther away coarser, where a square covers few pixels and
// small triangles would cost a software renderer more than their pixels. A cube's face lying against another merged cube's face (two walls side
// by side) is never seen and is left out.

#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace engine {

struct StaticVertex {
    Vector3 position;
    Vector3 normal; // outwards from the side the face is seen from
    Vector2 uv;     // 0..1 across the face, as on the renderer's own mesh
    Color color;    // the material's tint
};

// The faces of one texture and layer: a range of StaticMesh::indices.
struct StaticPart {
    std::string texture;
    int layer = 0;
    bool doubleSided = false; // planes and quads: seen from both sides
    std::uint32_t firstIndex = 0, indexCount = 0;
    Vector3 boundsCenter{0, 0, 0};
    float boundsRadius = 0;
};

struct StaticMesh {
    std::vector<StaticVertex> vertices;
    std::vector<std::uint32_t> indices; // triangles, clockwise seen from the front (left-handed)
    std::vector<StaticPart> parts;
    std::uint64_t serial = 0;           // new each time a mesh is made: a drawn copy of an older one is stale
};

// The faces of solid cubes, for finding those that lie against each other.
class CubeFaces {
public:
    void Add(const glm::mat4& model, int delta);
    // Whether another cube's face covers this one from the other side.
    bool Covered(const Vector3& center, const Vector3& outward, const Vector3& uEdge, const Vector3& vEdge) const;

private:
    struct Key {
        std::int32_t center[3], normal[3], size[2];
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    static Key MakeKey(const Vector3& center, const Vector3& outward, const Vector3& uEdge, const Vector3& vEdge);
    std::unordered_map<Key, int, KeyHash> counts_;
};

class StaticMeshBuilder {
public:
    // `step`: the longest side of a square a face is cut into, except on faces one of `lamps`
    // (position, range) reaches, which are cut twice as fine: a torch's pool of light keeps its
    // shape down a corridor.
    explicit StaticMeshBuilder(float step = 1, std::vector<glm::vec4> lamps = {})
        : step_(step), lamps_(std::move(lamps)) {}

    // Whether a renderer's faces can join a merged mesh: flat faces, solid, lit, one texture repeat,
    // no per-renderer properties (a fill bar).
    static bool Mergeable(const MeshRenderer& renderer);

    // Adds a renderer's faces (placed by `model`) to the part of its texture and layer.
    void Add(const MeshRenderer& renderer, const glm::mat4& model, const CubeFaces& cubes);
    // The mesh, its parts in one run each; the builder is empty again.
    StaticMesh Finish();

private:
    struct Pending {
        std::vector<StaticVertex> vertices;
        std::vector<std::uint32_t> indices;
    };
    void AddFace(Pending& part, const StaticVertex corners[4], bool reversed, float step);
    float step_;
    std::vector<glm::vec4> lamps_;
    std::map<std::tuple<int, std::string, bool>, Pending> pending_;
};

} // namespace engine
