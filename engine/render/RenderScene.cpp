/*
 * Turns the world, as one camera sees it, into sorted lists of things to draw. Cameras picks which
 * cameras draw and in what order, and Build fills a RenderView for one of them. Lights are
 * gathered first, because meshes, merged surfaces and sprites refer to them by index into
 * view.lights; that list must not be reordered or cut afterwards. Objects are then tested against
 * the view volume as bounding spheres, and those that pass are stored with their distance and
 * lights.
 */
#include "engine/render/RenderScene.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshGeometry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StaticMesh.h"
#include "engine/render/StaticRenderers.h"

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <tuple>
#include <unordered_map>

namespace engine {
namespace {

// The six planes of a view volume, each (normal, offset) with the inside positive.
struct Frustum {
    std::array<glm::vec4, 6> planes;

    // A clip-space point is inside when -w <= x <= w, so w + x and w - x must not be negative, and
    // likewise for y and z. Each plane is therefore the matrix's fourth row plus or minus another
    // row; the transpose is needed because glm indexes columns. Dividing by the normal's length
    // turns a plane's value into a world distance, which can be compared with a radius.
    explicit Frustum(const glm::mat4& viewProjection) {
        const glm::mat4 m = glm::transpose(viewProjection);
        planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
        for (glm::vec4& plane : planes)
            plane /= glm::length(Vector3(plane));
    }
    // Errs towards visible: a sphere just outside a corner, but not wholly behind any single
    // plane, still passes.
    bool SphereVisible(const Vector3& center, float radius) const {
        for (const glm::vec4& plane : planes)
            if (glm::dot(Vector3(plane), center) + plane.w < -radius) return false;
        return true;
    }
};

// How far the matrix stretches any direction at most, for bounding spheres. Without shear (the
// axes at right angles) that is its longest axis; a rotated child under a stretched parent shears,
// and then the axes' combined length is a bound that never culls what is still in view.
float MaxScale(const glm::mat4& model) {
    // Take a parent scaled (4, 1, 1) and a child turned 45° about z: x and y are each √8.5 ≈ 2.92
    // long and not at right angles, yet one direction stretches by 4. The combined length √(8.5 +
    // 8.5 + 1) ≈ 4.24 covers it. The tolerance follows the longest squared axis, so small and
    // large objects are judged alike.
    const Vector3 x(model[0]), y(model[1]), z(model[2]);
    const float xx = glm::dot(x, x), yy = glm::dot(y, y), zz = glm::dot(z, z);
    const float tolerance = 1e-4f * std::max({xx, yy, zz});
    const bool square = std::abs(glm::dot(x, y)) <= tolerance && std::abs(glm::dot(y, z)) <= tolerance &&
                        std::abs(glm::dot(z, x)) <= tolerance;
    return square ? std::sqrt(std::max({xx, yy, zz})) : std::sqrt(xx + yy + zz);
}

glm::mat4 SpriteModel(const SpriteRenderer& sprite, const Camera& camera) {
    const Transform& placement = sprite.transform();
    const Vector3 scale = placement.LossyScale();
    Quaternion facing = placement.Rotation();
    if (sprite.facing == SpriteFacing::Billboard) {
        facing = camera.transform().Rotation();
    } else if (sprite.facing == SpriteFacing::Upright) {
        // Dropping the height turns the sprite about the vertical only. A camera looking straight
        // up or down leaves almost nothing to normalise, so the sprite then gets no rotation.
        Vector3 forward = camera.transform().Forward();
        forward.y = 0;
        facing = glm::length(forward) > 1e-4f ? LookRotation(glm::normalize(forward), kUp) : Identity();
    }
    const Vector3 size{sprite.size.x * scale.x * (sprite.flipX ? -1.0f : 1.0f), sprite.size.y * scale.y, 1};
    return glm::translate(glm::mat4(1), placement.Position()) * glm::mat4_cast(facing) *
           glm::scale(glm::mat4(1), size);
}

// The placements of the parents met while gathering one view, each computed once: the auto-map's
// thousands of tiles share one parent. Nothing moves while a view is gathered.
class ParentPlacements {
public:
    struct Placement {
        glm::mat4 matrix{1};
        float stretch = 1; // MaxScale of the matrix: no direction grows longer than this
    };
    // The placement of `transform`'s parent (the world's for none).
    const Placement& Of(const Transform& transform) {
        const Transform* parent = transform.Parent();
        if (!parent) return world_;
        if (const auto found = parents_.find(parent); found != parents_.end()) return found->second;
        // Of(*parent) gives the placement of the parent's own parent, so this product is the
        // parent's local-to-world matrix.
        const glm::mat4 matrix = Of(*parent).matrix * parent->LocalMatrix();
        return parents_.emplace(parent, Placement{matrix, MaxScale(matrix)}).first->second;
    }

private:
    Placement world_;
    // References returned by Of stay valid while entries are added, since an unordered_map does
    // not move its elements when it rehashes.
    std::unordered_map<const Transform*, Placement> parents_;
};

// The lights whose range reaches a sphere, nearest the sphere first.
template <class Set = DrawLights>
Set LightsReaching(const std::vector<LightDraw>& lights, const Vector3& center, float radius) {
    std::array<std::pair<float, std::uint8_t>, RenderScene::kMaxLights> reaching{};
    std::size_t count = 0;
    for (std::size_t i = 0; i < lights.size() && i < RenderScene::kMaxLights; ++i) {
        // Measured from the sphere's surface, so negative when the light is inside. A light 12
        // from the centre of a sphere of radius 2 has a gap of 10: a range of 10.5 reaches it, a
        // range of 10 does not.
        const float gap = glm::distance(lights[i].position, center) - radius;
        if (gap < lights[i].range) reaching[count++] = {gap, static_cast<std::uint8_t>(i)};
    }
    std::sort(reaching.begin(), reaching.begin() + static_cast<std::ptrdiff_t>(count));
    Set chosen;
    // The set type's index array sets the limit; beyond it, the lights with the widest gaps are
    // left out.
    chosen.count = static_cast<std::uint8_t>(std::min(count, chosen.index.size()));
    for (std::size_t i = 0; i < chosen.count; ++i)
        chosen.index[i] = reaching[i].second;
    return chosen;
}

} // namespace

std::vector<Camera*> RenderScene::Cameras(const World& world, const std::set<std::string>& shown) {
    std::vector<Camera*> cameras;
    for (Camera* camera : world.FindObjectsOfType<Camera>())
        if (camera->Enabled() && (camera->targetTexture.empty() || shown.contains(camera->targetTexture)))
            cameras.push_back(camera);
    // False sorts before true, so texture cameras come before screen cameras, with depth deciding
    // inside each group. Ties keep the order they were found in.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        return std::make_tuple(a->targetTexture.empty(), a->depth) <
               std::make_tuple(b->targetTexture.empty(), b->depth);
    });
    return cameras;
}

RenderView RenderScene::Build(const World& world, const Camera& camera, std::size_t maxLights) {
    RenderView view;
    // The view keeps pointers to the camera, renderers, sprites and merged meshes, so it must not
    // be used after they are gone.
    view.camera = &camera;
    view.pixelSize = camera.PixelSize();
    view.view = camera.ViewMatrix();
    view.projection = camera.ProjectionMatrix();
    view.eye = camera.transform().Position();
    view.clearColor = camera.clearColor;
    if (const RenderSettings* settings = RenderSettings::Find(world)) {
        view.ambient = settings->ambientColor;
        view.fog = settings->fog && camera.fog;
        view.fogColor = settings->fogColor;
        view.fogStart = settings->fogStart;
        // An end at or before the start is moved just past it: start 10 and end 5 give 10.001.
        view.fogEnd = std::max(settings->fogEnd, settings->fogStart + 0.001f);
    }
    const Frustum frustum(view.projection * view.view);
    if (const DebugLines* debugLines = world.FindSystem<DebugLines>()) view.lines = debugLines->Gather();

    for (const Light* light : world.FindObjectsOfType<Light>()) {
        if (!light->Enabled() || light->intensity <= 0 || light->range <= 0) continue;
        const Vector3 position = light->transform().Position();
        // A light whose range misses the view volume cannot reach anything seen in it.
        if (!frustum.SphereVisible(position, light->range)) continue;
        view.lights.push_back({position, Vector3(light->color) * light->intensity, light->range,
                               glm::distance(position, view.eye)});
    }
    std::sort(view.lights.begin(), view.lights.end(),
              [](const LightDraw& a, const LightDraw& b) { return a.distance < b.distance; });
    // Cutting after the sort drops the lights farthest from the eye.
    if (view.lights.size() > maxLights) view.lights.resize(maxLights);

    // Holds places in view.batches rather than pointers, since adding a batch may move the others.
    // The places are out of date once the batches are sorted below.
    std::map<std::tuple<bool, std::string, int, bool>, std::size_t> batchIndex;
    ParentPlacements parents;
    std::vector<const MeshRenderer*> renderers;
    if (StaticRenderers* filed = world.FindSystem<StaticRenderers>()) {
        std::vector<const StaticMesh*> merged;
        filed->Gather(view.projection * view.view, renderers, filed->MergesSurfaces() ? &merged : nullptr,
                      view.eye);
        std::erase_if(renderers, [](const MeshRenderer* renderer) { return !renderer->gameObject().ActiveInHierarchy(); });
        for (const StaticMesh* mesh : merged)
            for (std::size_t part = 0; part < mesh->parts.size(); ++part) {
                const StaticPart& surface = mesh->parts[part];
                if (!camera.DrawsLayer(surface.layer) ||
                    !frustum.SphereVisible(surface.boundsCenter, surface.boundsRadius)) {
                    ++view.culled;
                    continue;
                }
                view.surfaces.push_back({mesh, part, glm::distance(surface.boundsCenter, view.eye),
                                         LightsReaching<SurfaceLights>(view.lights, surface.boundsCenter,
                                                                       surface.boundsRadius)});
            }
        std::sort(view.surfaces.begin(), view.surfaces.end(),
                  [](const SurfaceDraw& a, const SurfaceDraw& b) { return a.distance < b.distance; });
    } else {
        for (const MeshRenderer* renderer : world.FindObjectsOfType<MeshRenderer>())
            renderers.push_back(renderer);
    }
    for (const MeshRenderer* renderer : renderers) {
        if (!renderer->Enabled() || !camera.DrawsLayer(renderer->gameObject().Layer())) continue;
        const MeshData& mesh = MeshGeometry(renderer->mesh);
        const Transform& placement = renderer->transform();
        const ParentPlacements::Placement& parent = parents.Of(placement);
        // A first look from the object's own point with a sphere sure to hold its mesh, before the
        // whole matrix: most of a large scene lies far outside the view.
        const Vector3 scale = glm::abs(placement.LocalScale());
        // The sphere sits at the object's origin, so it must also cover the offset of the mesh's
        // centre. With no offset, a bounds radius of 0.9, a parent stretch of 2 and a scale of (1,
        // 3, 1), it is 0.9 × 2 × 3 = 5.4.
        const float holding = (glm::length(mesh.boundsCenter) + mesh.boundsRadius) * parent.stretch *
                              std::max({scale.x, scale.y, scale.z});
        if (!frustum.SphereVisible(Vector3(parent.matrix * glm::vec4(placement.LocalPosition(), 1)),
                                   holding)) {
            ++view.culled;
            continue;
        }
        const glm::mat4 model = parent.matrix * placement.LocalMatrix();
        const Vector3 center = Vector3(model * glm::vec4(mesh.boundsCenter, 1));
        if (!frustum.SphereVisible(center, mesh.boundsRadius * MaxScale(model))) { // far plane included
            ++view.culled;
            continue;
        }
        const Material& material = renderer->material;
        const float radius = mesh.boundsRadius * MaxScale(model);
        // Colour, texture scale and fill are left out of the key because each draw carries its
        // own, so differently tinted cubes with one texture share a batch.
        const auto key = std::make_tuple(material.cutout, material.texture, static_cast<int>(renderer->mesh),
                                         material.unlit);
        auto [slot, added] = batchIndex.try_emplace(key, 0);
        if (added) {
            slot->second = view.batches.size();
            view.batches.push_back({material.texture, renderer->mesh, material.unlit, material.cutout, {}});
        }
        // A fill of -1 marks a renderer that has no "_Fill" set. A negative determinant means the
        // model is mirrored, which reverses the winding of its triangles: scale (-1, 1, 1) does
        // so, (-1, -1, 1) does not.
        view.batches[slot->second].draws.push_back(
            {renderer, model, material.color, material.textureScale,
             renderer->GetFloat("_Fill").value_or(-1.0f), glm::distance(center, view.eye),
             material.unlit ? DrawLights{} : LightsReaching(view.lights, center, radius),
             glm::determinant(glm::mat3(model)) < 0});
    }
    // Solid batches go before cutout ones; a stable sort keeps the order of first use within both
    // groups.
    std::stable_sort(view.batches.begin(), view.batches.end(),
                     [](const MeshBatch& a, const MeshBatch& b) { return !a.cutout && b.cutout; });
    for (MeshBatch& batch : view.batches)
        std::sort(batch.draws.begin(), batch.draws.end(),
                  [](const MeshDraw& a, const MeshDraw& b) { return a.distance < b.distance; });

    for (const SpriteRenderer* sprite : world.FindObjectsOfType<SpriteRenderer>()) {
        if (!sprite->Enabled() || sprite->sprite.empty() || !camera.DrawsLayer(sprite->gameObject().Layer()))
            continue;
        const glm::mat4 model = SpriteModel(*sprite, camera);
        const Vector3 center = Vector3(model[3]);
        // 0.71 is just over half the diagonal of a unit square (√0.5 ≈ 0.707). The model's depth
        // axis has length 1, so MaxScale is at least about 1 and a sprite of 0.2 × 0.2 is still
        // tested with a radius of 0.71.
        if (!frustum.SphereVisible(center, 0.71f * MaxScale(model))) {
            ++view.culled;
            continue;
        }
        view.sprites.push_back(
            {sprite, model, glm::distance(center, view.eye),
             sprite->unlit ? DrawLights{} : LightsReaching(view.lights, center, 0.71f * MaxScale(model))});
    }
    // Farthest first, unlike the meshes: see-through pixels blend properly only over what is
    // already drawn behind them.
    std::sort(view.sprites.begin(), view.sprites.end(),
              [](const SpriteDraw& a, const SpriteDraw& b) { return a.distance > b.distance; });

    return view;
}

} // namespace engine
