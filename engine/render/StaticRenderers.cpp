#include "engine/render/StaticRenderers.h"

#include "engine/core/World.h"
#include "engine/render/MeshGeometry.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>

namespace engine {

void StaticRenderers::SceneUnloading() {
    squares_.clear();
    moving_.clear();
    largestRadius_ = 0;
    ++generation_; // survivors of the change are filed again
    version_ = ~std::uint64_t{0};
}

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
                const float stretch = std::sqrt(std::max({glm::dot(Vector3(model[0]), Vector3(model[0])),
                                                          glm::dot(Vector3(model[1]), Vector3(model[1])),
                                                          glm::dot(Vector3(model[2]), Vector3(model[2]))}));
                largestRadius_ = std::max(largestRadius_, mesh.boundsRadius * stretch * 1.75f);
                squares_[Key(static_cast<int>(std::floor(center.x / kSquare)),
                             static_cast<int>(std::floor(center.z / kSquare)))]
                    .push_back({Ref<MeshRenderer>(renderer)});
            }
        }
        if (!renderer->filedStatic_) moving_.push_back(renderer);
    }
    // Destroyed renderers leave their squares now and then, not one by one.
    for (auto& [key, filed] : squares_)
        std::erase_if(filed, [](const Filed& each) { return !each.renderer; });
}

void StaticRenderers::Gather(const glm::mat4& viewProjection, std::vector<const MeshRenderer*>& found) {
    Refresh();
    found.clear();
    // The ground under the view volume: its eight corners' extent, widened by the largest renderer.
    const glm::mat4 inverse = glm::inverse(viewProjection);
    float minX = INFINITY, maxX = -INFINITY, minZ = INFINITY, maxZ = -INFINITY;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec4 ndc((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1, 1);
        const glm::vec4 point = inverse * ndc;
        if (!(std::abs(point.w) > 1e-12f)) continue;
        minX = std::min(minX, point.x / point.w);
        maxX = std::max(maxX, point.x / point.w);
        minZ = std::min(minZ, point.z / point.w);
        maxZ = std::max(maxZ, point.z / point.w);
    }
    const float reach = largestRadius_;
    const double squaresWide = (static_cast<double>(maxX) - minX + 2 * reach) / kSquare;
    const double squaresDeep = (static_cast<double>(maxZ) - minZ + 2 * reach) / kSquare;
    if (!(squaresWide * squaresDeep < static_cast<double>(squares_.size()))) {
        // A view wider than the filed world (or one that cannot be bounded): everything.
        for (const auto& [key, filed] : squares_)
            for (const Filed& each : filed)
                if (const MeshRenderer* renderer = each.renderer.Get()) found.push_back(renderer);
    } else {
        const int x0 = static_cast<int>(std::floor((minX - reach) / kSquare));
        const int x1 = static_cast<int>(std::floor((maxX + reach) / kSquare));
        const int z0 = static_cast<int>(std::floor((minZ - reach) / kSquare));
        const int z1 = static_cast<int>(std::floor((maxZ + reach) / kSquare));
        for (int x = x0; x <= x1; ++x)
            for (int z = z0; z <= z1; ++z) {
                const auto square = squares_.find(Key(x, z));
                if (square == squares_.end()) continue;
                for (const Filed& each : square->second)
                    if (const MeshRenderer* renderer = each.renderer.Get()) found.push_back(renderer);
            }
    }
    found.insert(found.end(), moving_.begin(), moving_.end());
}

} // namespace engine
