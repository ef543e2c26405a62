/*
 * Builds the vertices and triangles of the built-in shapes. Flat shapes are put together from
 * square faces, round ones by turning a profile about the y axis. Make picks the builder and then
 * measures the bounding radius, which needs the finished vertices. MeshGeometry runs this for the
 * whole enum on its first call and afterwards hands out references to the same constant meshes.
 */
#include "engine/render/MeshGeometry.h"

#include <array>
#include <numbers>

namespace engine {
namespace {

// One face: its centre, two axes spanning it (u to the right, v up, as seen from outside).
void AddFace(MeshData& mesh, const Vector3& center, const Vector3& uAxis, const Vector3& vAxis) {
    const Vector3 normal = glm::normalize(glm::cross(vAxis, uAxis)); // left-handed: u × v points inwards
    // Taken before the corners are added, so the indices below point at this face's own four
    // vertices. Faces share none, which keeps the edges between them sharp.
    const auto base = static_cast<std::uint16_t>(mesh.vertices.size());
    const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Vector2& corner : corners)
        mesh.vertices.push_back(
            {center + uAxis * (corner.x - 0.5f) + vAxis * (corner.y - 0.5f), normal, corner});
    // Corners run bottom left, bottom right, top right, top left, so 0, 2, 1 and 0, 3, 2 both turn
    // clockwise seen from outside.
    for (int index : {0, 2, 1, 0, 3, 2})
        mesh.indices.push_back(static_cast<std::uint16_t>(base + index));
}

MeshData MakeCube() {
    MeshData mesh;
    AddFace(mesh, {0, 0, -0.5f}, kEast, kUp);     // south face, seen from the south
    AddFace(mesh, {0, 0, 0.5f}, -kEast, kUp);     // north
    AddFace(mesh, {0.5f, 0, 0}, kNorth, kUp);     // east
    AddFace(mesh, {-0.5f, 0, 0}, -kNorth, kUp);   // west
    AddFace(mesh, {0, 0.5f, 0}, kEast, kNorth);   // top
    AddFace(mesh, {0, -0.5f, 0}, kEast, -kNorth); // bottom
    return mesh;
}

MeshData MakeQuad() {
    MeshData mesh;
    AddFace(mesh, {0, 0, 0}, kEast, kUp);
    mesh.doubleSided = true;
    return mesh;
}

MeshData MakePlane() {
    MeshData mesh;
    AddFace(mesh, {0, 0, 0}, kEast, kNorth);
    mesh.doubleSided = true;
    return mesh;
}

// A surface of revolution about y: radius and height of each ring from bottom to top.
MeshData MakeLathe(const std::vector<Vector2>& profile, const std::vector<Vector3>& normals, int segments) {
    MeshData mesh;
    const int rings = static_cast<int>(profile.size());
    // The last column repeats the first one's positions with u = 1 instead of 0, so the texture
    // does not run backwards across the seam.
    for (int ring = 0; ring < rings; ++ring)
        for (int segment = 0; segment <= segments; ++segment) {
            const float angle =
                2 * std::numbers::pi_v<float> * static_cast<float>(segment) / static_cast<float>(segments);
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            const Vector2 point = profile[static_cast<std::size_t>(ring)];
            const Vector3 n = normals[static_cast<std::size_t>(ring)];
            // The tiny upward nudge keeps a zero normal from turning into NaN. The v divisor needs
            // at least two rings.
            mesh.vertices.push_back({{point.x * c, point.y, point.x * s},
                                     glm::normalize(Vector3(n.x * c, n.y, n.x * s) + Vector3(0, 1e-6f, 0)),
                                     {static_cast<float>(segment) / static_cast<float>(segments),
                                      static_cast<float>(ring) / static_cast<float>(rings - 1)}});
        }
    const int stride = segments + 1;
    for (int ring = 0; ring + 1 < rings; ++ring)
        for (int segment = 0; segment < segments; ++segment) {
            // With 16 segments the stride is 17, so ring 1, segment 2 gives a = 19, b = 20, c =
            // 36, d = 37: c and d lie one ring above a and b.
            const auto a = static_cast<std::uint16_t>(ring * stride + segment);
            const auto b = static_cast<std::uint16_t>(a + 1);
            const auto c = static_cast<std::uint16_t>(a + stride);
            const auto d = static_cast<std::uint16_t>(c + 1);
            for (std::uint16_t index : {a, c, b, b, c, d})
                mesh.indices.push_back(index);
        }
    return mesh;
}

// Two half circles of radius 0.5, moved halfCylinder down and up; the band between them becomes
// the straight side. At 0 the two equator rings coincide and the band has no area, which leaves a
// sphere.
MeshData MakeSphereLike(float halfCylinder, int rings) {
    std::vector<Vector2> profile;
    std::vector<Vector3> normals;
    auto cap = [&](bool top) {
        for (int i = 0; i <= rings; ++i) {
            const float t = static_cast<float>(top ? i : i) / static_cast<float>(rings);
            const float angle =
                top ? t * std::numbers::pi_v<float> / 2 : -std::numbers::pi_v<float> / 2 * (1 - t);
            const Vector3 n{std::cos(angle), std::sin(angle), 0};
            profile.push_back({0.5f * n.x, 0.5f * n.y + (top ? halfCylinder : -halfCylinder)});
            normals.push_back(n);
        }
    };
    // Bottom before top, as MakeLathe's winding counts on this order.
    cap(false);
    cap(true);
    return MakeLathe(profile, normals, 16);
}

// Rim rings are doubled, once with the cap's normal and once with the side's, so that the shading
// breaks sharply at the edge.
MeshData MakeCylinder() {
    // The side, then flat caps made of degenerate rings at the centre.
    MeshData mesh = MakeLathe({{0, -1}, {0.5f, -1}, {0.5f, -1}, {0.5f, 1}, {0.5f, 1}, {0, 1}},
                              {{0, -1, 0}, {0, -1, 0}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 1, 0}}, 16);
    return mesh;
}

// Measured from the origin, where boundsCenter stays; a cube gives √0.75 ≈ 0.866.
void FinishBounds(MeshData& mesh) {
    float radius = 0;
    for (const MeshVertex& vertex : mesh.vertices)
        radius = std::max(radius, glm::length(vertex.position));
    mesh.boundsRadius = radius;
}

MeshData Make(MeshShape shape) {
    MeshData mesh;
    switch (shape) {
    case MeshShape::Cube:
    case MeshShape::Box:
        mesh = MakeCube();
        break;
    case MeshShape::Quad:
        mesh = MakeQuad();
        break;
    case MeshShape::Plane:
        mesh = MakePlane();
        break;
    case MeshShape::Sphere:
        mesh = MakeSphereLike(0, 8);
        break;
    case MeshShape::Capsule:
        mesh = MakeSphereLike(0.5f, 6);
        break;
    case MeshShape::Cylinder:
        mesh = MakeCylinder();
        break;
    }
    FinishBounds(mesh);
    return mesh;
}

} // namespace

const MeshData& MeshGeometry(MeshShape shape) {
    // The size must match the number of MeshShape values, since the enum value is the index.
    static const std::array<MeshData, 7> meshes = [] {
        std::array<MeshData, 7> made;
        for (std::size_t i = 0; i < made.size(); ++i)
            made[i] = Make(static_cast<MeshShape>(i));
        return made;
    }();
    return meshes[static_cast<std::size_t>(shape)];
}

} // namespace engine
