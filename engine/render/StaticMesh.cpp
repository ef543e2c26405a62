/*
 * Turns the flat faces of placed renderers into one indexed triangle mesh, split into parts by
 * layer, texture and sidedness. Add takes a renderer's faces into world units, drops the cube
 * faces that CubeFaces reports as covered and has AddFace cut the others into a grid; Finish then
 * strings the pending parts together. CubeFaces has to hold the neighbouring cubes before Add
 * runs, because a face once merged is not tested again.
 */
#include "engine/render/StaticMesh.h"

#include "engine/render/MeshGeometry.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>

namespace engine {
namespace {

bool Cubic(MeshShape shape) { return shape == MeshShape::Cube || shape == MeshShape::Box; }

// A built-in flat shape's faces: four corners each, at 0,0 1,0 1,1 0,1 of the face's texture.
struct Face {
    Vector3 corners[4];
    Vector3 normal;
};

// Takes the vertices in fours, so a mesh must list each face's corners together and in order; 24
// vertices give six faces, and a mesh without vertices gives none.
std::vector<Face> FacesOf(const MeshData& mesh, const glm::mat4& model) {
    // The inverse transpose keeps normals at right angles to their faces under uneven scale. It
    // needs a matrix that can be inverted, so no axis may be scaled to zero.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
    std::vector<Face> faces;
    for (std::size_t first = 0; first + 3 < mesh.vertices.size(); first += 4) {
        Face face;
        for (std::size_t corner = 0; corner < 4; ++corner)
            face.corners[corner] = Vector3(model * glm::vec4(mesh.vertices[first + corner].position, 1));
        face.normal = glm::normalize(normalMatrix * mesh.vertices[first].normal);
        faces.push_back(face);
    }
    return faces;
}

// Rounds to 1/64 of a unit, so small float differences between two touching faces usually vanish:
// 0.5 and 0.501 both become 32. Halves round away from zero, so a negated value gives the negated
// result, which matching opposite normals relies on.
std::int32_t Quantized(float value) { return static_cast<std::int32_t>(std::lround(value * 64.0f)); }

} // namespace

std::size_t CubeFaces::KeyHash::operator()(const Key& key) const {
    std::size_t hash = 1469598103934665603ull;
    for (const std::int32_t part : {key.center[0], key.center[1], key.center[2], key.normal[0], key.normal[1],
                                    key.normal[2], key.size[0], key.size[1]})
        hash = (hash ^ static_cast<std::uint32_t>(part)) * 1099511628211ull;
    return hash;
}

// The two edge lengths are stored shorter first, because cubes that meet may run their u and v
// edges along different axes; a 1 by 3 face and a 3 by 1 face get the same size.
CubeFaces::Key CubeFaces::MakeKey(const Vector3& center, const Vector3& outward, const Vector3& uEdge,
                                  const Vector3& vEdge) {
    const float u = glm::length(uEdge), v = glm::length(vEdge);
    return {{Quantized(center.x), Quantized(center.y), Quantized(center.z)},
            {Quantized(outward.x), Quantized(outward.y), Quantized(outward.z)},
            {Quantized(std::min(u, v)), Quantized(std::max(u, v))}};
}

// Adds (+1) or withdraws (-1) the six faces of one cube. A withdrawal has to use the same matrix
// as the addition, or its keys will not match.
void CubeFaces::Add(const glm::mat4& model, int delta) {
    for (const Face& face : FacesOf(MeshGeometry(MeshShape::Cube), model)) {
        const Vector3 center = (face.corners[0] + face.corners[2]) * 0.5f;
        const Key key = MakeKey(center, face.normal, face.corners[1] - face.corners[0], face.corners[3] - face.corners[0]);
        // Faces are counted, as several cubes may share a place. Keys that fall to zero are erased
        // because Covered tests only whether a key is present.
        if ((counts_[key] += delta) <= 0) counts_.erase(key);
    }
}

bool CubeFaces::Covered(const Vector3& center, const Vector3& outward, const Vector3& uEdge,
                        const Vector3& vEdge) const {
    return counts_.contains(MakeKey(center, -outward, uEdge, vEdge));
}

// A merged part records only layer, texture and sidedness, and a vertex only the tint, so a
// renderer that needs anything more has to be drawn by itself.
bool StaticMeshBuilder::Mergeable(const MeshRenderer& renderer) {
    const MeshShape shape = renderer.mesh;
    const bool flat = Cubic(shape) || shape == MeshShape::Plane || shape == MeshShape::Quad;
    const Material& material = renderer.material;
    return flat && !material.cutout && !material.unlit && material.textureScale == Vector2(1, 1) &&
           renderer.Properties().empty();
}

// Cuts one face into across by up squares that share their corner vertices. Positions are spanned
// from corner 0 along two edges, so the face must be a parallelogram; corner 2 supplies only its
// texture coordinates.
void StaticMeshBuilder::AddFace(Pending& part, const StaticVertex corners[4], bool reversed, float step) {
    const Vector3 uEdge = corners[1].position - corners[0].position;
    const Vector3 vEdge = corners[3].position - corners[0].position;
    const auto steps = [&](const Vector3& edge) {
        // The small subtraction stops rounding error from adding a row: an edge of 2.0005 at step
        // 1 gives 2 squares, not 3. At least one square is made even for a tiny edge, and the
        // limit of 64 keeps a face to 65 by 65 vertices, so the squares of a very long edge can
        // exceed the step.
        return std::clamp(static_cast<int>(std::ceil(glm::length(edge) / step - 1e-3f)), 1, 64);
    };
    const int across = steps(uEdge), up = steps(vEdge);
    const auto base = static_cast<std::uint32_t>(part.vertices.size());
    for (int j = 0; j <= up; ++j)
        for (int i = 0; i <= across; ++i) {
            const float s = static_cast<float>(i) / static_cast<float>(across);
            const float t = static_cast<float>(j) / static_cast<float>(up);
            StaticVertex vertex = corners[0];
            vertex.position = corners[0].position + uEdge * s + vEdge * t;
            vertex.uv = glm::mix(glm::mix(corners[0].uv, corners[1].uv, s), glm::mix(corners[3].uv, corners[2].uv, s), t);
            part.vertices.push_back(vertex);
        }
    // Rows hold across + 1 vertices, one more than the squares; base skips the vertices of faces
    // already in the part.
    const auto at = [&](int i, int j) { return base + static_cast<std::uint32_t>(j * (across + 1) + i); };
    for (int j = 0; j < up; ++j)
        for (int i = 0; i < across; ++i) {
            const std::uint32_t a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            if (reversed)
                part.indices.insert(part.indices.end(), {a, b, c, a, c, d});
            else
                part.indices.insert(part.indices.end(), {a, c, b, a, d, c});
        }
}

void StaticMeshBuilder::Add(const MeshRenderer& renderer, const glm::mat4& model, const CubeFaces& cubes) {
    const MeshData& mesh = MeshGeometry(renderer.mesh);
    Pending& part = pending_[{renderer.gameObject().Layer(), renderer.material.texture, mesh.doubleSided}];
    // A mirrored placement turns the faces' winding over; the merged mesh winds them as unmirrored.
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
    std::size_t first = 0;
    for (const Face& face : FacesOf(mesh, model)) {
        const Vector3 center = (face.corners[0] + face.corners[2]) * 0.5f;
        // Only cubes are tested, since CubeFaces holds no planes or quads.
        const bool hidden = Cubic(renderer.mesh) &&
                            cubes.Covered(center, face.normal, face.corners[1] - face.corners[0],
                                          face.corners[3] - face.corners[0]);
        if (!hidden) {
            StaticVertex corners[4];
            for (std::size_t corner = 0; corner < 4; ++corner)
                corners[corner] = {face.corners[corner], face.normal, mesh.vertices[first + corner].uv,
                                   renderer.material.color};
            // Reached by a lamp when its range passes the face's bounding circle.
            const float reach = glm::distance(face.corners[0], face.corners[2]) * 0.5f;
            // Faces already cut at a step of 1 or less are not refined; at step 4, a face within a
            // lamp's reach is cut at 2.
            const bool lamplit = step_ > 1 && std::any_of(lamps_.begin(), lamps_.end(), [&](const glm::vec4& lamp) {
                return glm::distance(Vector3(lamp), center) < lamp.w + reach;
            });
            AddFace(part, corners, mirrored, lamplit ? step_ / 2 : step_);
        }
        // Advances for hidden faces too, keeping the texture coordinates in step with FacesOf.
        first += 4;
    }
}

StaticMesh StaticMeshBuilder::Finish() {
    static std::uint64_t serials = 0;
    StaticMesh mesh;
    // Counting starts at 1, so a serial of 0 marks a mesh that was never built.
    mesh.serial = ++serials;
    for (auto& [key, pending] : pending_) {
        // Add creates the part before testing its faces, so a part whose faces were all covered is
        // still here, empty.
        if (pending.indices.empty()) continue;
        StaticPart part;
        std::tie(part.layer, part.texture, part.doubleSided) = key;
        part.firstIndex = static_cast<std::uint32_t>(mesh.indices.size());
        part.indexCount = static_cast<std::uint32_t>(pending.indices.size());
        Vector3 low(INFINITY), high(-INFINITY);
        for (const StaticVertex& vertex : pending.vertices) {
            low = glm::min(low, vertex.position);
            high = glm::max(high, vertex.position);
        }
        part.boundsCenter = (low + high) * 0.5f;
        // Half the box's diagonal: a wall 4 wide and 3 high gets a radius of 2.5.
        part.boundsRadius = glm::length(high - low) * 0.5f;
        // Pending indices count from their own part's first vertex. With 8 vertices already in the
        // mesh, local index 3 becomes 11, so base must be read before the insertion.
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        mesh.vertices.insert(mesh.vertices.end(), pending.vertices.begin(), pending.vertices.end());
        for (const std::uint32_t index : pending.indices)
            mesh.indices.push_back(base + index);
        mesh.parts.push_back(std::move(part));
    }
    pending_.clear();
    return mesh;
}

} // namespace engine
