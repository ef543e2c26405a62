#pragma once
// Draws what a camera sees (an engine::RenderView): lit, textured, fogged meshes, then sprites.
// One shader source serves every case; each combination of light slots (0, 1, 2, 4 or 8 per-pixel
// point lights; a draw lit by 3 takes the 4-slot program with one black light), fog, lighting,
// cut-out alpha and tiling is its own program, built on first use, so a software renderer runs no
// loop or branch it does not need (fill rate is what it lacks), while the programs stay few (each
// costs a software renderer a megabyte or more). Solid
// surfaces never discard, which keeps the early depth test. Textures are sampled nearest.
// A batch's plain placements (no fill bar, no tiling, unlit or lit by no point light) are drawn
// instanced, one draw a batch, so thousands of small things (the auto-map's tiles, the walls far
// from torches) cost little more than one.
// The merged static walls, floors and ceilings (engine/render/StaticMesh.h) come first, lit and
// fogged per vertex by a program of their own: their pixels only sample and blend.
// Debugging lines come last, unlit and unfogged, pulled a hair towards the eye so that an outline
// lying on a wall is not lost in it.

#include "backends/sdl/GlProgram.h"
#include "backends/sdl/GlTextures.h"
#include "engine/render/RenderScene.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class TextureLibrary;
}

namespace sdl {

class WorldPainter {
public:
    ~WorldPainter();
    bool Init(std::string& error);
    // Draws into the bound framebuffer, whose viewport is already set. Clears the depth first, and
    // the colour too unless another camera has drawn there already.
    void Draw(const engine::RenderView& view, GlTextures& textures, const engine::TextureLibrary& library,
              bool clearColor);
    // Draw calls since the last ResetCount.
    int DrawCalls() const { return drawCalls_; }
    void ResetCount() { drawCalls_ = 0; }

private:
    struct MeshBuffers {
        GLuint vertexArray = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    struct Variant {
        int lights = 0;
        bool fog = false, lit = true, cutout = false, tiled = false, flat = false, instanced = false;
        std::uint32_t Key() const;
    };
    struct Program {
        GlProgram program;
        std::uint64_t viewSerial = 0; // the view whose uniforms it holds
    };
    // The program for a variant, with this view's uniforms set; null if it does not build.
    GlProgram* Use(const Variant& variant, const engine::RenderView& view);
    // A placement and colour of one instanced draw, as the vertex attributes read them.
    struct Instance {
        glm::mat4 model;
        engine::Color color;
    };
    static constexpr GLuint kInstanceModel = 3; // four columns, 3 to 6
    static constexpr GLuint kInstanceColor = 7;
    // Fewer draws than this go one by one: a buffer upload is not worth it.
    static constexpr std::size_t kInstancedFrom = 4;
    static bool Instanceable(const engine::MeshBatch& batch, const engine::MeshDraw& draw);
    void DrawInstanced(const engine::MeshBatch& batch, const std::vector<const engine::MeshDraw*>& draws,
                       const engine::RenderView& view, const GlTextureRef& texture, const MeshBuffers& mesh);
    // The light slots of the program that draws with `lights` lights.
    static int LightSlots(int lights);
    static void SetViewUniforms(GlProgram& program, const engine::RenderView& view);
    void SetLights(GlProgram& program, const engine::RenderView& view, const engine::DrawLights& lights);
    void DrawLines(const engine::RenderView& view);
    struct SurfaceBuffers {
        GLuint vertexArray = 0, vertices = 0, indices = 0;
        std::uint64_t lastDrawn = 0; // view serial
    };
    // A merged mesh's copy on the GPU, made on first sight; copies unseen for long are let go.
    static constexpr std::uint64_t kKeepSurfaceViews = 600;
    const SurfaceBuffers& Surface(const engine::StaticMesh& mesh);
    static void Delete(SurfaceBuffers& buffers);
    void DrawSurfaces(const engine::RenderView& view, GlTextures& textures, const engine::TextureLibrary& library);

    std::map<std::uint32_t, std::unique_ptr<Program>> programs_;
    std::set<std::uint32_t> failedPrograms_;
    GLenum frontFace_ = GL_CW;
    GlProgram* current_ = nullptr;
    std::uint64_t viewSerial_ = 0;
    std::array<MeshBuffers, 7> meshes_{};
    std::unordered_map<std::uint64_t, SurfaceBuffers> surfaces_; // by mesh serial
    std::array<GlProgram, 2> surfacePrograms_;                 // without fog, with it
    std::array<int, 2> surfaceProgramState_{}; // 0 not built yet, 1 built, -1 failed
    GlProgram lineProgram_;
    GLuint lineArray_ = 0, lineVertices_ = 0;
    GLuint instances_ = 0;
    std::vector<Instance> instanceData_;
    std::vector<const engine::MeshDraw*> instancedDraws_;
    int drawCalls_ = 0;
};

} // namespace sdl
