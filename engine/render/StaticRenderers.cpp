/*
 * Files static mesh renderers in a grid of ground squares, so that a view looks up only the
 * squares it can reach. Gather first calls Refresh, which files renderers not yet seen, then
 * collects the squares under the view and hands back single renderers, moving ones and, when
 * merging, one mesh per square. Those meshes are built on demand at a detail chosen by distance
 * and kept until a change clears their built flags or they go unused for long. The cube faces in
 * cubes_ are shared by all squares, so a change in one also invalidates its neighbours.
 */
#include "engine/render/StaticRenderers.h"

#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/MeshGeometry.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>

namespace engine {
namespace {

// Accepts null, so a destroyed renderer counts as hidden and Check withdraws its faces.
bool Shown(const MeshRenderer* renderer) {
    return renderer && renderer->Enabled() && renderer->gameObject().ActiveInHierarchy();
}

bool Cubic(const MeshRenderer& renderer) {
    return renderer.mesh == MeshShape::Cube || renderer.mesh == MeshShape::Box;
}

} // namespace

// Forgets everything filed, including the square meshes, so pointers returned by an earlier Gather
// no longer hold.
void StaticRenderers::SceneUnloading() {
    squares_.clear();
    moving_.clear();
    cubes_ = CubeFaces();
    gathered_.clear();
    largestRadius_ = 0;
    ++generation_; // survivors of the change are filed again
    // A value the world's version is not expected to have, so the next Refresh does its work even
    // if no component has changed.
    version_ = ~std::uint64_t{0};
}

void StaticRenderers::SetMergeSurfaces(bool merge) {
    if (merge == merge_) return;
    merge_ = merge;
    SceneUnloading(); // every renderer is filed again, the other way
}

// Marks the square and its eight neighbours for rebuilding at every detail, since a cube at the
// border can cover or uncover faces next door: a change in square 4,7 clears 3 to 5 by 6 to 8. The
// old meshes stay in place until Gather replaces them.
void StaticRenderers::Unbuild(int x, int z) {
    for (int dx = -1; dx <= 1; ++dx)
        for (int dz = -1; dz <= 1; ++dz)
            if (const auto square = squares_.find(Key(x + dx, z + dz)); square != squares_.end())
                square->second.built.fill(false);
}

// Does nothing while the world's component version stands still. Otherwise it rebuilds the list of
// moving renderers and files the new ones; a renderer is filed once per generation, so its static
// flag, matrix and square are read only then.
void StaticRenderers::Refresh() {
    if (version_ == world_.ComponentsVersion()) return;
    version_ = world_.ComponentsVersion();
    moving_.clear();
    for (MeshRenderer* renderer : world_.FindAllObjectsOfType<MeshRenderer>()) {
        if (renderer->filedGeneration_ != generation_) {
            renderer->filedGeneration_ = generation_;
            renderer->filedStatic_ = renderer->gameObject().IsStatic();
            if (renderer->filedStatic_) {
                const MeshData& mesh = MeshGeometry(renderer->mesh);
                const glm::mat4 model = renderer->transform().LocalToWorldMatrix();
                const Vector3 center(model * glm::vec4(mesh.boundsCenter, 1));
                // The longest matrix column is the greatest stretch along an axis, which bounds
                // how far the scaled mesh can extend.
                const float stretch = std::sqrt(std::max({glm::dot(Vector3(model[0]), Vector3(model[0])),
                                                          glm::dot(Vector3(model[1]), Vector3(model[1])),
                                                          glm::dot(Vector3(model[2]), Vector3(model[2]))}));
                // Renderers are filed by centre alone, so Gather widens its search by this radius
                // to find those that lean into view from outside. It only grows until the next
                // SceneUnloading.
                largestRadius_ = std::max(largestRadius_, mesh.boundsRadius * stretch * 1.75f);
                // Floor rather than a plain cast, which would round towards zero and put both
                // sides of the origin in square 0; a centre just below zero belongs to square -1.
                const int x = static_cast<int>(std::floor(center.x / kSquare));
                const int z = static_cast<int>(std::floor(center.z / kSquare));
                Square& square = squares_[Key(x, z)];
                square.x = x;
                square.z = z;
                if (merge_ && StaticMeshBuilder::Mergeable(*renderer)) {
                    const bool shown = Shown(renderer);
                    square.merged.push_back({Ref<MeshRenderer>(renderer), model, shown, Cubic(*renderer)});
                    // cubes_ holds shown cubes only, as a hidden one must not remove its
                    // neighbour's faces.
                    if (shown && Cubic(*renderer)) cubes_.Add(model, +1);
                    Unbuild(x, z);
                } else {
                    square.renderers.push_back({Ref<MeshRenderer>(renderer)});
                }
            }
        }
        if (!renderer->filedStatic_) moving_.push_back(renderer);
    }
    // Destroyed renderers leave their squares now and then, not one by one.
    for (auto& [key, square] : squares_) {
        std::erase_if(square.renderers, [](const Filed& each) { return !each.renderer; });
        // Has to come before the erasure: the entry's stored matrix is what withdraws a destroyed
        // cube's faces from cubes_. Erased first, they would stay and keep hiding the faces beside
        // them.
        Check(square);
        std::erase_if(square.merged, [](const Merged& each) { return !each.renderer; });
    }
}

// Returns the position and range of each light that might reach a renderer filed in this square.
// The choice is generous, as the builder tests each face again.
std::vector<glm::vec4> StaticRenderers::LampsNear(const Square& square) const {
    // Lit or not (a torch may be lit later); the hero's own lamp is near the eye, cut fine anyway.
    const Vector3 middle((static_cast<float>(square.x) + 0.5f) * kSquare, 0, (static_cast<float>(square.z) + 0.5f) * kSquare);
    std::vector<glm::vec4> lamps;
    for (const Light* light : world_.FindAllObjectsOfType<Light>()) {
        const Vector3 position = light->transform().Position();
        const Vector3 apart = position - middle;
        // Measured on the ground, ignoring height. A square's corner is about 0.71 of kSquare from
        // its middle, so a whole kSquare covers it, and largestRadius_ covers renderers that stick
        // out.
        if (glm::length(glm::vec2(apart.x, apart.z)) < light->range + largestRadius_ + kSquare)
            lamps.emplace_back(position, light->range);
    }
    return lamps;
}

// Compares each merged renderer with its state at the last check. The stored flag also tells
// whether a cube's faces are in cubes_, so each change adds or withdraws them exactly once.
void StaticRenderers::Check(Square& square) {
    for (Merged& each : square.merged) {
        const MeshRenderer* renderer = each.renderer.Get();
        const bool shown = Shown(renderer);
        if (shown == each.shown) continue;
        each.shown = shown;
        if (each.cube) cubes_.Add(each.model, shown ? +1 : -1);
        Unbuild(square.x, square.z);
    }
}

// Single renderers are passed on even when disabled or inactive, so the caller has to filter them.
void StaticRenderers::Collect(Square& square, std::vector<const MeshRenderer*>& found, bool merging) {
    for (const Filed& each : square.renderers)
        if (const MeshRenderer* renderer = each.renderer.Get()) found.push_back(renderer);
    if (!merging || square.merged.empty()) return;
    // Stamped with the current gather, so the clean-up at the end of Gather cannot release a mesh
    // it has just handed out.
    square.lastGathered = gathers_;
    Check(square);
    gathered_.push_back(&square);
}

void StaticRenderers::Gather(const glm::mat4& viewProjection, std::vector<const MeshRenderer*>& found,
                             std::vector<const StaticMesh*>* merged, const Vector3& eye) {
    Refresh();
    found.clear();
    ++gathers_;
    gathered_.clear();
    const bool merging = merge_ && merged;
    // The ground under the view volume: its eight corners' extent, widened by the largest renderer.
    const glm::mat4 inverse = glm::inverse(viewProjection);
    float minX = INFINITY, maxX = -INFINITY, minZ = INFINITY, maxZ = -INFINITY;
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of corner choose the signs: 5 is binary 101 and gives 1, -1, 1.
        const glm::vec4 ndc((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1, 1);
        const glm::vec4 point = inverse * ndc;
        // A corner with w near zero has no finite position. The negated test also skips NaN.
        if (!(std::abs(point.w) > 1e-12f)) continue;
        minX = std::min(minX, point.x / point.w);
        maxX = std::max(maxX, point.x / point.w);
        minZ = std::min(minZ, point.z / point.w);
        maxZ = std::max(maxZ, point.z / point.w);
    }
    const float reach = largestRadius_;
    const double squaresWide = (static_cast<double>(maxX) - minX + 2 * reach) / kSquare;
    const double squaresDeep = (static_cast<double>(maxZ) - minZ + 2 * reach) / kSquare;
    // Looking up squares one by one pays only while the view spans fewer than are filed: with 100
    // filed, a view of 8 by 10 is looked up and one of 12 by 10 walks the map. The negated test
    // sends NaN and infinite sizes to the walk too, including the case where every corner was
    // skipped.
    if (!(squaresWide * squaresDeep < static_cast<double>(squares_.size()))) {
        // A view wider than the filed world (or one that cannot be bounded): everything.
        for (auto& [key, square] : squares_)
            Collect(square, found, merging);
    } else {
        const int x0 = static_cast<int>(std::floor((minX - reach) / kSquare));
        const int x1 = static_cast<int>(std::floor((maxX + reach) / kSquare));
        const int z0 = static_cast<int>(std::floor((minZ - reach) / kSquare));
        const int z1 = static_cast<int>(std::floor((maxZ + reach) / kSquare));
        for (int x = x0; x <= x1; ++x)
            for (int z = z0; z <= z1; ++z)
                if (const auto square = squares_.find(Key(x, z)); square != squares_.end())
                    Collect(square->second, found, merging);
    }
    found.insert(found.end(), moving_.begin(), moving_.end());
    if (!merging) return;
    // Made after every square's check: a wall switched off in one square uncovers faces in the next.
    merged->clear();
    for (Square* square : gathered_) {
        const float left = static_cast<float>(square->x) * kSquare, near = static_cast<float>(square->z) * kSquare;
        // Zero while the eye is between the square's two sides, else the distance to the nearer
        // one. An eye 3 units off in x and 4 in z is 5 away.
        const float gapX = std::max({left - eye.x, eye.x - (left + kSquare), 0.0f});
        const float gapZ = std::max({near - eye.z, eye.z - (near + kSquare), 0.0f});
        const float gap = std::sqrt(gapX * gapX + gapZ * gapZ);
        std::size_t detail = 0;
        // Stops at the first detail whose limit holds the gap; the last one takes everything
        // beyond, whatever its own limit.
        while (detail + 1 < kDetail.size() && gap > kDetail[detail].within)
            ++detail;
        StaticMesh& mesh = square->meshes[detail];
        if (!square->built[detail]) {
            StaticMeshBuilder builder(kDetail[detail].step, detail == 0 ? std::vector<glm::vec4>{} : LampsNear(*square));
            // Check ran on this square during the same Gather, so a shown entry still has a live
            // renderer.
            for (const Merged& each : square->merged)
                if (each.shown) builder.Add(*each.renderer.Get(), each.model, cubes_);
            mesh = builder.Finish();
            // Set even if every face was covered, so an empty square is not built again on each
            // Gather.
            square->built[detail] = true;
        }
        if (!mesh.parts.empty()) merged->push_back(&mesh);
    }
    // Meshes out of sight for long give their memory back.
    if (gathers_ % 64 == 0)
        for (auto& [key, square] : squares_)
            if (square.lastGathered + kKeepGathers < gathers_)
                for (std::size_t detail = 0; detail < kDetail.size(); ++detail) {
                    // The sweep runs on every 64th gather, so a mesh may outlive kKeepGathers by a
                    // little. Clearing the flag makes the square build anew when it next comes
                    // into view.
                    square.meshes[detail] = StaticMesh();
                    square.built[detail] = false;
                }
}

} // namespace engine
