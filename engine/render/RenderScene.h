#pragma once
// What one camera sees this frame, gathered for the renderer so that drawing is a thin loop:
// the visible mesh renderers grouped by texture, shape and lighting, solid before cut-out (nearest first
// within a group), the visible sprites (farthest first), the nearest lights that reach the view, and the
// view's matrices, ambient light and fog. Culling drops what lies beyond the far clipping distance or outside
// the view, and objects on layers the camera does not draw. With a StaticRenderers in the world, the
// static renderers far from the view are not looked at at all.

#include "engine/core/Math.h"
#include "engine/render/DebugLines.h"
#include "engine/render/MeshRenderer.h"

#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Camera;
class SpriteRenderer;
struct StaticMesh;
class World;

inline constexpr std::size_t kMaxLightsPerDraw = 8;
// A merged static mesh is lit per vertex, where more lights cost little.
inline constexpr std::size_t kMaxLightsPerSurface = 16;

// The view's lights that reach one draw (indices into RenderView::lights), nearest first.
template <std::size_t Slots> struct LightSet {
    std::array<std::uint8_t, Slots> index{};
    std::uint8_t count = 0;
};
using DrawLights = LightSet<kMaxLightsPerDraw>;
using SurfaceLights = LightSet<kMaxLightsPerSurface>;

struct MeshDraw {
    const MeshRenderer* renderer = nullptr;
    glm::mat4 model{1};
    Color color{1, 1, 1, 1};
    Vector2 textureScale{1, 1};
    float fill = -1; // the "_Fill" property, or below zero for none
    float distance = 0;
    DrawLights lights;
    bool mirrored = false; // a negative scale: the faces wind the other way on screen
};

// Draws that share a texture, a shape and lighting.
struct MeshBatch {
    std::string texture;
    MeshShape shape = MeshShape::Cube;
    bool unlit = false;
    bool cutout = false;
    std::vector<MeshDraw> draws;
};

// One part of a merged static mesh (StaticMesh.h): walls, floors or ceilings of one texture.
struct SurfaceDraw {
    const StaticMesh* mesh = nullptr;
    std::size_t part = 0;
    float distance = 0;
    SurfaceLights lights;
};

struct SpriteDraw {
    const SpriteRenderer* renderer = nullptr;
    glm::mat4 model{1}; // places the unit quad: size, facing and flip applied
    float distance = 0;
    DrawLights lights;
};

struct LightDraw {
    Vector3 position{0, 0, 0};
    Vector3 color{1, 1, 1}; // colour times intensity
    float range = 10;
    float distance = 0; // from the camera
};

struct RenderView {
    const Camera* camera = nullptr;
    Vector2 pixelSize{1, 1};
    glm::mat4 view{1};
    glm::mat4 projection{1};
    Vector3 eye{0, 0, 0};
    Color clearColor{0, 0, 0, 1};
    Color ambient{0.2f, 0.2f, 0.2f, 1};
    bool fog = false;
    Color fogColor{0, 0, 0, 1};
    float fogStart = 0;
    float fogEnd = 1;
    std::vector<SurfaceDraw> surfaces; // drawn first, nearest first
    std::vector<MeshBatch> batches;
    std::vector<SpriteDraw> sprites;
    std::vector<LightDraw> lights;
    std::vector<LineDraw> lines; // debugging lines, drawn over the world
    int culled = 0;              // renderers left out by distance or view
};

class RenderScene {
public:
    // Lights kept for a view, nearest the camera first; each draw is lit by up to
    // kMaxLightsPerDraw of them, the nearest that reach it.
    static constexpr std::size_t kMaxLights = 32;

    // The cameras to draw this frame in order: texture targets first, then the screen's, each by depth.
    // A camera drawing into a texture is left out unless `shown` holds that texture (what the UI
    // shows this frame, or what a shot asks for): nobody would see its picture.
    static std::vector<Camera*> Cameras(const World& world, const std::set<std::string>& shown);
    static RenderView Build(const World& world, const Camera& camera, std::size_t maxLights = kMaxLights);
};

} // namespace engine
