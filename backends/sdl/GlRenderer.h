#pragma once
// The window's renderer, a WorldSystem drawing in the World's render phase: every enabled
// camera (texture targets first, each only while the UI shows its picture, then the screen's),
// the UI on top, then whatever the window
// adds (the developer console), then the frame's full-screen overlays. The GL context must be
// current from Init to Shutdown; after Shutdown (before the context goes) it draws nothing.

#include "backends/sdl/GlTextures.h"
#include "backends/sdl/GlyphCache.h"
#include "backends/sdl/Painter2D.h"
#include "backends/sdl/UiPainter.h"
#include "backends/sdl/WorldPainter.h"
#include "engine/core/WorldSystem.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace engine {
class World;
}

namespace sdl {

class GlRenderer : public engine::WorldSystem {
public:
    explicit GlRenderer(engine::World& world) : world_(world) {}
    ~GlRenderer() override;

    // Builds the shaders, loads the atlas and the font; false with a message if drawing is impossible.
    bool Init(const std::filesystem::path& assetFolder, std::string& error);
    // The drawable size in pixels; the UI is laid out on it.
    void SetScreenSize(int width, int height);
    // The cameras drawing to the screen draw into a picture this part of the screen's size, which is
    // then stretched over the screen (the UI stays at full size). 0 chooses: the whole size up to
    // 1280x720's pixels, above that as many pixels as 1280x720 has (1920x1080 draws 1280x720), which
    // keeps a software renderer's fill work the same at any window size.
    void SetRenderScale(float scale) { renderScale_ = scale; }
    // Static walls, floors and ceilings merged into a mesh a grid square, lit per vertex (the
    // default; see engine/render/StaticMesh.h), or drawn one by one and lit per pixel: merged, a
    // software renderer fills their pixels for about half and makes far fewer draws.
    void SetMergedWalls(bool merged) { mergedWalls_ = merged; }
    static float AutomaticRenderScale(int width, int height);
    float RenderScale() const;
    // Drawn after the UI, before the overlays.
    using TopLayer = std::function<void(Painter2D&, GlyphCache&, GLuint white, Vector2 screen)>;
    void SetTopLayer(TopLayer draw) { topLayer_ = std::move(draw); }

    void Render() override;
    // Draws the current state again without stepping the world (for screenshots).
    void Redraw() { Render(); }
    // Draws the current state again and saves what the camera drawing into `textureName` drew,
    // as a PNG; false with the reason when there is no such render target or the file fails.
    bool SaveRenderTargetPng(const std::string& textureName, const std::string& file, std::string& error);
    // Frees the GL objects while the context is still there.
    void Shutdown() { gpu_.reset(); }

    int DrawCalls() const { return gpu_ ? gpu_->world3d.DrawCalls() : 0; }

private:
    // The picture the screen's cameras draw into when it is smaller than the screen.
    struct SceneTarget {
        GLuint framebuffer = 0, color = 0, depth = 0;
        int width = 0, height = 0;
        ~SceneTarget();
        void Resize(int width, int height);
    };
    struct Gpu {
        SceneTarget scene;
        GlTextures textures;
        GlyphCache glyphs;
        Painter2D painter;
        WorldPainter world3d;
        UiPainter ui{painter, glyphs, textures};
    };

    engine::World& world_;
    std::unique_ptr<Gpu> gpu_;
    TopLayer topLayer_;
    int width_ = 1280, height_ = 720;
    float renderScale_ = 0;
    bool mergedWalls_ = true;
    std::set<std::string> missingTargets_;
    std::string shotTarget_; // the render target a shot is taking, drawn whether shown or not
};

} // namespace sdl
