/*
 * Draws a frame: the world as the cameras see it, then the interface, the top layer and the
 * overlays over it. Init has to succeed first, as it creates the GPU objects the rest relies on,
 * and SetScreenSize sets the size that Render works from. Cameras with a target texture draw into
 * that texture; the others share the screen, by way of a smaller picture when the render scale is
 * below 1. SaveRenderTargetPng redraws through the same path and then reads one target back.
 */
#include "backends/sdl/GlRenderer.h"

#include "backends/sdl/Screenshot.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderScene.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/StaticRenderers.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/UiSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace sdl {

GlRenderer::~GlRenderer() = default;

// False, with the reason in error, when a painter or the glyph cache cannot start. A missing or
// unreadable atlas only logs a warning and still returns true.
bool GlRenderer::Init(const std::filesystem::path& assetFolder, std::string& error) {
    // Built in a local and moved into gpu_ only when all three parts have started, so Render never
    // meets a half-made set.
    auto gpu = std::make_unique<Gpu>();
    if (!gpu->world3d.Init(error) || !gpu->painter.Init(error) || !gpu->glyphs.Init(error)) return false;
    gpu_ = std::move(gpu);
    // Views look only near themselves for walls and floors.
    world_.System<engine::StaticRenderers>().SetMergeSurfaces(mergedWalls_);
    GlTextures& textures = gpu_->textures;
    gpu_->painter.SetPlainTexture(textures.White());
    std::string atlasError;
    if (assetFolder.empty())
        engine::Log::Warning("No asset folder with atlas.json was found; tiles are drawn plain");
    else if (!textures.LoadAtlas(assetFolder, atlasError))
        engine::Log::Warningf("The tile atlas was not loaded ({}); tiles are drawn plain", atlasError);
    return true;
}

// Zero means the object was never made. Deleting the others needs the GL context to be current
// still.
GlRenderer::SceneTarget::~SceneTarget() {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (color) glDeleteTextures(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
}

// Cheap to call each frame: an unchanged size returns at once. A new size keeps the same GL names
// and replaces their storage, and the window's framebuffer is left bound at the end.
void GlRenderer::SceneTarget::Resize(int newWidth, int newHeight) {
    if (framebuffer && width == newWidth && height == newHeight) return;
    width = newWidth;
    height = newHeight;
    // Made on first use, so a window drawn at full scale never creates them.
    if (!framebuffer) {
        glGenFramebuffers(1, &framebuffer);
        glGenTextures(1, &color);
        glGenRenderbuffers(1, &depth);
    }
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Nearest and clamped: a software renderer stretches that at half the cost of a filtered
    // picture, and the world's textures are drawn as sharp pixels anyway.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The scale applies to both sides, hence the square root: 1920x1080 has 2.25 times the allowed
// pixels, so the scale is 2/3 and the picture 1280x720. The count is taken in doubles because the
// product of two large ints could overflow.
float GlRenderer::AutomaticRenderScale(int width, int height) {
    constexpr double kMostPixels = 1280.0 * 720.0;
    const double pixels = static_cast<double>(width) * static_cast<double>(height);
    return pixels <= kMostPixels ? 1.0f : static_cast<float>(std::sqrt(kMostPixels / pixels));
}

float GlRenderer::RenderScale() const {
    return renderScale_ > 0 ? std::clamp(renderScale_, 0.25f, 1.0f) : AutomaticRenderScale(width_, height_);
}

void GlRenderer::SetScreenSize(int width, int height) {
    // At least one pixel each way, so that no later size or division meets a zero. The interface
    // is laid out in full window pixels, whatever the render scale.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    world_.System<engine::UiSystem>().SetScreenSize(static_cast<float>(width_), static_cast<float>(height_));
}

void GlRenderer::Render() {
    if (!gpu_) return;
    GlTextures& textures = gpu_->textures;
    WorldPainter& world3d = gpu_->world3d;
    Painter2D& painter = gpu_->painter;
    engine::TextureLibrary& library = world_.System<engine::TextureLibrary>();
    textures.Prune(library);
    gpu_->glyphs.BeginFrame();
    world3d.ResetCount();
    bool screenDrawn = false;
    // The screen's cameras draw into the smaller picture, stretched over the screen below.
    const float scale = RenderScale();
    // A 1366x768 window has an automatic scale of about 0.937 and gets a 1280x720 picture. The
    // lower limit of 1 keeps a very thin window from rounding to nothing.
    const int sceneWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width_) * scale)));
    const int sceneHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height_) * scale)));
    // Decided on the rounded sizes: a scale just under 1 that rounds back to the full size draws
    // straight to the window.
    const bool scaled = sceneWidth < width_ || sceneHeight < height_;
    if (scaled) gpu_->scene.Resize(sceneWidth, sceneHeight);
    const GLuint sceneFramebuffer = scaled ? gpu_->scene.framebuffer : 0;
    const engine::UiSystem& ui = world_.System<engine::UiSystem>();
    // Fetched once, before the cameras, and used both to find which textures are on show and to
    // draw the interface, so the two agree.
    const std::vector<engine::UiDrawItem> uiItems = ui.DrawList();
    std::set<std::string> shown = ui.ShownTextures(uiItems);
    if (!shotTarget_.empty()) shown.insert(shotTarget_);
    for (engine::Camera* camera : engine::RenderScene::Cameras(world_, shown)) {
        if (!camera->targetTexture.empty()) {
            const engine::Texture* target = library.Find(camera->targetTexture);
            if (!target || !target->IsRenderTarget()) {
                // insert reports true only for a name not seen before, so a bad target is logged
                // once and not every frame.
                if (missingTargets_.insert(camera->targetTexture).second)
                    engine::Log::Warningf(
                        "Camera on \"{}\": \"{}\" is not a render target; the camera is skipped",
                        camera->gameObject().Path(), camera->targetTexture);
                continue;
            }
            glBindFramebuffer(GL_FRAMEBUFFER, textures.Framebuffer(*target));
            glViewport(0, 0, target->Width(), target->Height());
            world3d.Draw(engine::RenderScene::Build(world_, *camera), textures, library, true);
            continue;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
        glViewport(0, 0, scaled ? sceneWidth : width_, scaled ? sceneHeight : height_);
        // The last argument is true only for the first screen camera of the frame; later ones add
        // to the same picture.
        world3d.Draw(engine::RenderScene::Build(world_, *camera), textures, library, !screenDrawn);
        screenDrawn = true;
    }
    // A camera may have left another framebuffer and a smaller viewport set; all that follows is
    // drawn to the whole window.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    // With no screen camera nothing has covered the window, so it is cleared to black under the
    // interface.
    if (!screenDrawn) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    const Vector2 screen{static_cast<float>(width_), static_cast<float>(height_)};
    painter.Begin(screen);
    // A textured quad, not glBlitFramebuffer: a software renderer's scaled blit costs several times
    // what drawing the picture once does.
    if (screenDrawn && scaled) painter.Cover(gpu_->scene.color);
    gpu_->ui.Draw(uiItems, library);
    if (topLayer_) topLayer_(painter, gpu_->glyphs, textures.White(), screen);
    for (const engine::OverlayDraw& overlay : world_.System<engine::ScreenOverlay>().Draws()) {
        const GlTextureRef texture = textures.Resolve(overlay.texture, library);
        // The texture's rect holds a corner in x and y and a size in z and w, while Rect takes two
        // corners: 0.25, 0.5, 0.25, 0.25 becomes 0.25, 0.5 to 0.5, 0.75.
        painter.Rect(texture.texture, {0, 0}, screen, {texture.rect.x, texture.rect.y},
                     {texture.rect.x + texture.rect.z, texture.rect.y + texture.rect.w}, overlay.color);
    }
    painter.End();
}

bool GlRenderer::SaveRenderTargetPng(const std::string& textureName, const std::string& file,
                                     std::string& error) {
    shotTarget_ = textureName; // drawn even when no page shows it now
    Redraw();
    // Cleared straight after the redraw, so later frames do not go on drawing a target that
    // nothing shows.
    shotTarget_.clear();
    const engine::Texture* target = world_.System<engine::TextureLibrary>().Find(textureName);
    if (!gpu_ || !target || !target->IsRenderTarget()) {
        error = fmt::format("\"{}\" is not a render target drawn by a camera", textureName);
        return false;
    }
    // SaveFramebufferPng is given only a size, so the target must be bound first; the window's
    // framebuffer is bound again whether or not the save worked.
    glBindFramebuffer(GL_FRAMEBUFFER, gpu_->textures.Framebuffer(*target));
    const bool saved = SaveFramebufferPng(file, target->Width(), target->Height(), error);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return saved;
}

} // namespace sdl
