#pragma once
// The vertices and triangles of the built-in shapes (see MeshRenderer.h for their sizes), made
// once and shared. Each face's texture coordinates run 0..1 with v = 0 at the bottom.

#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"

#include <cstdint>
#include <vector>

namespace engine {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices; // triangles, clockwise seen from outside (left-handed)
    Vector3 boundsCenter{0, 0, 0};
    float boundsRadius = 0; // a sphere around every vertex
    bool doubleSided = false;
};

const MeshData& MeshGeometry(MeshShape shape);

} // namespace engine
