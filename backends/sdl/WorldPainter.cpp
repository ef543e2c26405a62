/*
 * Draws one view of the world with OpenGL: merged static surfaces first, then batches of meshes,
 * then blended sprites, then lines. The mesh and sprite shaders are compiled on demand from one
 * source with different defines, cached by their switches, and given the camera, ambient light and
 * fog once per view. A view serial, raised by Draw, tells which programs hold old view values and
 * which surface buffers have long gone unused. The current program and the winding order are
 * remembered to spare GL calls, so code that changes either must update that memory. Init has to
 * succeed first, with a GL context current.
 */
#include "backends/sdl/WorldPainter.h"

#include "engine/core/Log.h"
#include "engine/render/MeshGeometry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StaticMesh.h"

#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace sdl {
namespace {

// Locations 0 to 2 are the attributes Init sets up for the meshes. With INSTANCED, the model
// matrix and the colour come from attributes instead of uniforms. The matrix fills locations 3 to
// 6, one for each column, which is why the colour sits at 7.
const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
#ifdef INSTANCED
layout(location = 3) in mat4 aModel;  // one placement and colour per instance
layout(location = 7) in vec4 aColor;
out vec4 vColor;
#else
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
#endif
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
#ifdef INSTANCED
    vec4 world = aModel * vec4(aPosition, 1.0);
    vNormal = mat3(aModel) * aNormal;  // drawn unlit only, where the normal is not used
    vColor = aColor;
#else
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
#endif
    vWorld = world.xyz;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// Compiled with LIGHTS (a count), and FOG, LIT, CUTOUT, TILED, FLAT, INSTANCED defined or not.
// Every pixel of a wide window runs it, so it divides nowhere: the fog's and lights' reciprocals
// come as uniforms.
const char* kFragmentShader = R"(
#ifdef INSTANCED
in vec4 vColor;
#define COLOR vColor
#else
#define COLOR uColor
#endif
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uTextureRect;   // where 0..1 lies in the texture
uniform vec2 uTextureScale;  // repeats across the face
uniform vec4 uColor;
uniform float uFill;         // below zero: no fill bar
uniform vec3 uAmbient;
#if LIGHTS > 0
uniform vec3 uLightPosition[LIGHTS];
uniform vec4 uLightColorRange[LIGHTS];  // colour times intensity, range
#endif
uniform vec3 uEye;
uniform vec2 uFog;           // end, 1 / (end - start)
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
#ifdef TILED
    vec2 local = fract(vUv * uTextureScale);
#else
    vec2 local = vUv;
#endif
    vec4 color = texture(uTexture, uTextureRect.xy + local * uTextureRect.zw) * COLOR;
#ifdef CUTOUT
    if (color.a < 0.5) discard;
#endif
    if (vUv.x > uFill && uFill >= 0.0) color.rgb *= 0.25;
#ifdef LIT
    vec3 light = uAmbient;
#if LIGHTS > 0
#ifndef FLAT
    vec3 normal = normalize(gl_FrontFacing ? vNormal : -vNormal);
#endif
    for (int i = 0; i < LIGHTS; ++i) {
        vec3 toLight = uLightPosition[i] - vWorld;
        float squared = dot(toLight, toLight);
        float inverseDistance = inversesqrt(max(squared, 0.000001));
        float falloff = clamp(1.0 - uLightColorRange[i].w * squared * inverseDistance, 0.0, 1.0);
#ifdef FLAT
        float facing = 0.8;
#else
        float facing = max(dot(normal, toLight) * inverseDistance, 0.0);
#endif
        light += uLightColorRange[i].rgb * (falloff * falloff * facing);
    }
#endif
    color.rgb *= light;
#endif
#ifdef FOG
    float clear = clamp((uFog.x - length(vWorld - uEye)) * uFog.y, 0.0, 1.0);
    color.rgb = mix(uFogColor, color.rgb, clear);
#endif
    fragColor = color;
}
)";

// The merged static surfaces: lit and fogged per vertex (their faces are cut fine enough for it),
// so a pixel only samples, tints and blends towards the fog. Compiled with FOG or without.
const char* kSurfaceVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec3 uLightPosition[16];
uniform vec4 uLightColorRange[16];  // colour times intensity, 1 / range
uniform vec3 uEye;
uniform vec2 uFog;                  // end, 1 / (end - start)
uniform bool uDoubleSided;          // a face seen from behind is lit on that side
out vec2 vUv;
out vec4 vColor;
out float vClear;                   // the fog's clear fraction, clamped per pixel
void main() {
    vec3 normal = aNormal;
    if (uDoubleSided && dot(normal, uEye - aPosition) < 0.0) normal = -normal;
    vec3 light = uAmbient;
    for (int i = 0; i < uLightCount; ++i) {
        vec3 toLight = uLightPosition[i] - aPosition;
        float squared = dot(toLight, toLight);
        float inverseDistance = inversesqrt(max(squared, 0.000001));
        float falloff = clamp(1.0 - uLightColorRange[i].w * squared * inverseDistance, 0.0, 1.0);
        float facing = max(dot(normal, toLight) * inverseDistance, 0.0);
        light += uLightColorRange[i].rgb * (falloff * falloff * facing);
    }
    vColor = vec4(aColor.rgb * light, aColor.a);
    vClear = (uFog.x - length(aPosition - uEye)) * uFog.y;
    vUv = aUv;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The fog fraction is clamped here and not at the vertices, because clamping first would bend it
// across a face. Between corners of 3 and -1 the middle is 1, fully clear; clamped first, it would
// be 0.5. Nothing wraps the coordinates either, so a uv outside 0..1 would reach past the
// texture's rectangle.
const char* kSurfaceFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
in float vClear;
uniform sampler2D uTexture;
uniform vec4 uTextureRect;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 color = texture(uTexture, uTextureRect.xy + vUv * uTextureRect.zw) * vColor;
#ifdef FOG
    color.rgb = mix(uFogColor, color.rgb, clamp(vClear, 0.0, 1.0));
#endif
    fragColor = color;
}
)";

// The last line moves a line slightly towards the eye, so that one lying on a surface is not lost
// in it. Multiplying by w cancels the later division, so the shift is 0.0005 in depth at any
// distance.
const char* kLineVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    gl_Position.z -= 0.0005 * gl_Position.w;
}
)";

// Lines take neither light nor fog, so their colour is the same near and far.
const char* kLineFragmentShader = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// Three floats of position and four of colour, as Init describes them to GL; a change here needs
// the attribute calls there to follow.
struct LineVertex {
    engine::Vector3 position;
    engine::Color color;
};

} // namespace

// Packs the switches into one number that names the compiled program. The light slots take the low
// 8 bits, so they must stay below 256, and each flag has its own bit above them. One light with
// fog and lighting gives 1 + 256 + 512 = 769. A new switch needs a bit here too, or two different
// shaders would share one cache entry.
std::uint32_t WorldPainter::Variant::Key() const {
    return static_cast<std::uint32_t>(lights) | (fog ? 1u << 8 : 0u) | (lit ? 1u << 9 : 0u) |
           (cutout ? 1u << 10 : 0u) | (tiled ? 1u << 11 : 0u) | (flat ? 1u << 12 : 0u) |
           (instanced ? 1u << 13 : 0u);
}

// The GL context must still be current here. The zero checks let a painter that was not set up, or
// just partly, go without touching objects it does not have.
WorldPainter::~WorldPainter() {
    for (auto& [serial, buffers] : surfaces_)
        Delete(buffers);
    for (MeshBuffers& mesh : meshes_) {
        if (mesh.vertexArray) glDeleteVertexArrays(1, &mesh.vertexArray);
        if (mesh.vertices) glDeleteBuffers(1, &mesh.vertices);
        if (mesh.indices) glDeleteBuffers(1, &mesh.indices);
    }
    if (instances_) glDeleteBuffers(1, &instances_);
    if (lineArray_) glDeleteVertexArrays(1, &lineArray_);
    if (lineVertices_) glDeleteBuffers(1, &lineVertices_);
}

// On false, error says which shader failed, and the objects made up to then are left for the
// destructor.
bool WorldPainter::Init(std::string& error) {
    // Build the commonest program now, so a broken shader shows at start-up, not mid-game.
    Program probe;
    // The probe is dropped when Init returns and does not enter programs_; Use builds its own when
    // a draw first needs one.
    if (!probe.program.Build("world", "#define LIGHTS 1\n#define LIT 1\n#define FOG 1\n", kVertexShader,
                             kFragmentShader, error))
        return false;
    // The position in meshes_ is the value of the shape's enum, and Draw finds the buffers again
    // by that value.
    for (std::size_t shape = 0; shape < meshes_.size(); ++shape) {
        const engine::MeshData& data = engine::MeshGeometry(static_cast<engine::MeshShape>(shape));
        MeshBuffers& mesh = meshes_[shape];
        glGenVertexArrays(1, &mesh.vertexArray);
        glBindVertexArray(mesh.vertexArray);
        glGenBuffers(1, &mesh.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.vertices.size() * sizeof(engine::MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &mesh.indices);
        // This binding is stored in the vertex array bound above, so binding that array later
        // brings the indices along. They are 16 bits wide, which the draws must repeat as
        // GL_UNSIGNED_SHORT.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(engine::MeshVertex));
        glEnableVertexAttribArray(0);
        // The call records the buffer bound to GL_ARRAY_BUFFER at this moment, so the vertex
        // buffer has to be bound before it.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(engine::MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(engine::MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(engine::MeshVertex, uv)));
        mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    }
    if (!lineProgram_.Build("lines", "", kLineVertexShader, kLineFragmentShader, error)) return false;
    glGenVertexArrays(1, &lineArray_);
    glBindVertexArray(lineArray_);
    // The buffer gets its data in DrawLines. The pointers set below stay valid then, because they
    // refer to the buffer and not to its current storage.
    glGenBuffers(1, &lineVertices_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVertices_);
    const auto lineStride = static_cast<GLsizei>(sizeof(LineVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, lineStride,
                          reinterpret_cast<const void*>(offsetof(LineVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, lineStride,
                          reinterpret_cast<const void*>(offsetof(LineVertex, color)));
    // Unbound, so that later attribute or index set-up cannot change the line array by accident.
    glBindVertexArray(0);
    return true;
}

// A placement can share an instanced draw when it differs from its neighbours in matrix and colour
// alone. The fill bar, the tiling and the lights are uniforms, one value for a whole draw, so they
// rule it out. Unlit batches ignore lights, so there a light count does not matter. Mirrored
// placements pass; DrawInstanced splits them off itself.
bool WorldPainter::Instanceable(const engine::MeshBatch& batch, const engine::MeshDraw& draw) {
    return draw.fill < 0 && draw.textureScale == engine::Vector2(1, 1) && (batch.unlit || draw.lights.count == 0);
}

// Expects the caller to have bound the mesh's vertex array and the texture. It adds the
// per-instance attributes to that array, draws, and removes them again.
void WorldPainter::DrawInstanced(const engine::MeshBatch& batch, const std::vector<const engine::MeshDraw*>& draws,
                                 const engine::RenderView& view, const GlTextureRef& texture,
                                 const MeshBuffers& mesh) {
    // No light slots, as Instanceable lets lights through for unlit batches alone. A lit batch
    // without lights still gets the ambient light.
    const Variant variant{0, view.fog, !batch.unlit, batch.cutout, false, false, true};
    GlProgram* program = Use(variant, view);
    if (!program) return;
    glUniform4fv(program->Uniform("uTextureRect"), 1, glm::value_ptr(texture.rect));
    glUniform2f(program->Uniform("uTextureScale"), 1, 1);
    glUniform1f(program->Uniform("uFill"), -1);
    if (!instances_) glGenBuffers(1, &instances_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Instance));
    // GL has no attribute as large as a matrix, so it is passed as four columns of four floats, 16
    // bytes apart. The divisor of 1 moves on to the next value per instance and not per vertex.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(kInstanceModel + column);
        glVertexAttribPointer(
            kInstanceModel + column, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(offsetof(Instance, model) + sizeof(glm::vec4) * column));
        glVertexAttribDivisor(kInstanceModel + column, 1);
    }
    glEnableVertexAttribArray(kInstanceColor);
    glVertexAttribPointer(kInstanceColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Instance, color)));
    glVertexAttribDivisor(kInstanceColor, 1);
    // One draw for each run of placements that wind their faces the same way, in the batch's order.
    for (std::size_t first = 0; first < draws.size();) {
        // Winding is GL state and cannot change inside a draw. If the placements are plain, plain,
        // mirrored, plain, this makes three draws of 2, 1 and 1. The inner loop takes at least the
        // placement at first, so the outer one moves on each time.
        const bool mirrored = draws[first]->mirrored;
        instanceData_.clear();
        std::size_t end = first;
        for (; end < draws.size() && draws[end]->mirrored == mirrored; ++end)
            instanceData_.push_back({draws[end]->model, draws[end]->color});
        const GLenum frontFace = mirrored ? GL_CCW : GL_CW;
        if (frontFace != frontFace_) glFrontFace(frontFace_ = frontFace);
        // Gives the buffer new storage for each run, so the driver need not wait for the previous
        // draw to finish reading the old data. The attribute pointers above remain good for it.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(Instance)),
                     instanceData_.data(), GL_STREAM_DRAW);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(instanceData_.size()));
        ++drawCalls_;
        first = end;
    }
    // The mesh's vertex array goes back to per-vertex data alone.
    for (GLuint attribute = kInstanceModel; attribute <= kInstanceColor; ++attribute) {
        // Single draws of this mesh use the same vertex array and take matrix and colour from
        // uniforms, so they must not find these attributes switched on.
        glVertexAttribDivisor(attribute, 0);
        glDisableVertexAttribArray(attribute);
    }
}

// Returns the program for a set of switches, bound and with this view's values loaded, building it
// on first use. It returns null when the shader does not build, now or earlier, and the caller
// then skips the draw.
GlProgram* WorldPainter::Use(const Variant& variant, const engine::RenderView& view) {
    if (failedPrograms_.contains(variant.Key())) return nullptr;
    // The program itself is on the heap behind the pointer, so the address kept in current_ does
    // not change when more entries are added.
    std::unique_ptr<Program>& slot = programs_[variant.Key()];
    if (!slot) {
        auto made = std::make_unique<Program>();
        std::string defines = fmt::format("#define LIGHTS {}\n", variant.lights);
        if (variant.fog) defines += "#define FOG 1\n";
        if (variant.lit) defines += "#define LIT 1\n";
        if (variant.cutout) defines += "#define CUTOUT 1\n";
        if (variant.tiled) defines += "#define TILED 1\n";
        if (variant.flat) defines += "#define FLAT 1\n";
        if (variant.instanced) defines += "#define INSTANCED 1\n";
        std::string error;
        if (!made->program.Build("world", defines, kVertexShader, kFragmentShader, error)) {
            engine::Log::Errorf("A world shader did not build: {}", error);
            failedPrograms_.insert(variant.Key()); // said once, not tried again at every draw
            // Looking up the slot made an empty entry, which goes again here; slot refers to
            // nothing after this line.
            programs_.erase(variant.Key());
            return nullptr;
        }
        slot = std::move(made);
    }
    GlProgram& program = slot->program;
    if (current_ != &program) {
        program.Use();
        current_ = &program;
    }
    // A program keeps its uniforms while others are in use, so the view's values are loaded just
    // once in a view, at the program's first use.
    if (slot->viewSerial != viewSerial_) {
        slot->viewSerial = viewSerial_;
        SetViewUniforms(program, view);
    }
    return &program;
}

// Rounds the light count up to 0, 1, 2, 4 or the maximum, so that fewer shaders have to be
// compiled: 3 lights use the program for 4. Counts must not go above kMaxLightsPerDraw.
int WorldPainter::LightSlots(int lights) {
    for (const int slots : {0, 1, 2, 4})
        if (lights <= slots) return slots;
    return static_cast<int>(engine::kMaxLightsPerDraw);
}

// What every world program takes from the view: its camera, ambient light and fog.
void WorldPainter::SetViewUniforms(GlProgram& program, const engine::RenderView& view) {
    // Matrices apply from right to left: first into the camera's space, then the projection.
    const glm::mat4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    // Texture unit 0, the one Draw makes active before textures are bound.
    glUniform1i(program.Uniform("uTexture"), 0);
    glUniform3fv(program.Uniform("uAmbient"), 1, glm::value_ptr(engine::Vector3(view.ambient)));
    glUniform3fv(program.Uniform("uEye"), 1, glm::value_ptr(view.eye));
    // The reciprocal saves the shader a division. With fog from 10 to 30 the pair is (30, 0.05):
    // at distance 20 the clear fraction is (30 - 20) * 0.05 = 0.5, at 10 or nearer it is 1, and
    // from 30 on it is 0.
    glUniform2f(program.Uniform("uFog"), view.fogEnd, 1.0f / (view.fogEnd - view.fogStart));
    glUniform3fv(program.Uniform("uFogColor"), 1, glm::value_ptr(engine::Vector3(view.fogColor)));
}

// The program must be in use and built for LightSlots of the same count. The draw holds indices
// into the view's list of lights, not the lights themselves.
void WorldPainter::SetLights(GlProgram& program, const engine::RenderView& view,
                             const engine::DrawLights& lights) {
    if (lights.count == 0) return;
    // The slots beyond the draw's own lights hold black lights, which add nothing.
    std::array<engine::Vector3, engine::kMaxLightsPerDraw> positions{};
    std::array<engine::Vector4, engine::kMaxLightsPerDraw> colors{};
    for (std::size_t i = 0; i < lights.count; ++i) {
        const engine::LightDraw& light = view.lights[lights.index[i]];
        positions[i] = light.position;
        // With a range of 8 the reciprocal is 0.125. At distance 4 the falloff is 1 - 0.5 = 0.5,
        // and the shader squares it to 0.25.
        colors[i] = engine::Vector4(light.color, 1.0f / light.range); // the shader scales distance by it
    }
    // All slots are written, not just the used ones, because a uniform keeps what an earlier draw
    // put there. Three lights fill 4 slots, and the last has colour 0, so it adds 0 whatever its
    // falloff.
    const GLsizei slots = LightSlots(lights.count);
    glUniform3fv(program.Uniform("uLightPosition"), slots, glm::value_ptr(positions[0]));
    glUniform4fv(program.Uniform("uLightColorRange"), slots, glm::value_ptr(colors[0]));
}

// Draws a whole view into the framebuffer that is bound. Solid things go first and write depth, so
// that the blended sprites mix with what is already behind them. Without clearColor the picture is
// kept and just the depth is cleared, which lets this view go over an earlier one.
void WorldPainter::Draw(const engine::RenderView& view, GlTextures& textures,
                        const engine::TextureLibrary& library, bool clearColor) {
    // A new serial makes the values loaded for the last view count as old. The bound program is
    // forgotten as well, since other drawing may have bound its own in between.
    ++viewSerial_;
    current_ = nullptr;
    glClearColor(view.clearColor.x, view.clearColor.y, view.clearColor.z, view.clearColor.w);
    // glClear obeys the depth mask, so with writing switched off the depth would not be cleared.
    glDepthMask(GL_TRUE);
    glClear(clearColor ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Set without looking at the remembered value, so that frontFace_ and GL agree from here on.
    glFrontFace(frontFace_ = GL_CW); // the world is left-handed: outward faces wind clockwise on screen
    glActiveTexture(GL_TEXTURE0);

    if (!view.surfaces.empty()) DrawSurfaces(view, textures, library);
    for (const engine::MeshBatch& batch : view.batches) {
        const GlTextureRef texture = textures.Resolve(batch.texture, library);
        glBindTexture(GL_TEXTURE_2D, texture.texture);
        const engine::MeshData& data = engine::MeshGeometry(batch.shape);
        // A double-sided shape is seen from behind too, so its back faces must not be culled.
        if (data.doubleSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        const MeshBuffers& mesh = meshes_[static_cast<std::size_t>(batch.shape)];
        glBindVertexArray(mesh.vertexArray);
        // The plain placements (no fill bar, no tiling, no point light) go in one instanced draw,
        // nearest first as gathered; the rest one by one after them.
        std::vector<const engine::MeshDraw*>& instanced = instancedDraws_;
        instanced.clear();
        for (const engine::MeshDraw& draw : batch.draws)
            if (Instanceable(batch, draw)) instanced.push_back(&draw);
        // Below the threshold instancing is not used, and the emptied list tells the loop below to
        // draw all placements singly.
        if (instanced.size() < kInstancedFrom) instanced.clear();
        if (!instanced.empty()) DrawInstanced(batch, instanced, view, texture, mesh);
        for (const engine::MeshDraw& draw : batch.draws) {
            // The same test that filled the list, so a placement is handled by one of the two ways
            // and not by both.
            if (!instanced.empty() && Instanceable(batch, draw)) continue;
            // A mirrored placement winds its faces the other way on screen.
            const GLenum frontFace = draw.mirrored ? GL_CCW : GL_CW;
            if (frontFace != frontFace_) glFrontFace(frontFace_ = frontFace);
            // The slot count is part of the key, so placements of one batch can use different
            // programs.
            const int slots = LightSlots(draw.lights.count);
            const Variant variant{slots,
                                  view.fog,
                                  !batch.unlit,
                                  batch.cutout,
                                  draw.textureScale != engine::Vector2(1, 1),
                                  false};
            GlProgram* program = Use(variant, view);
            if (!program) continue;
            // Normals need the inverse transpose to stay at right angles to a face that is
            // stretched unevenly. Stretched by 2 along x, the normal (1, 1, 0) becomes (0.5, 1,
            // 0), where the model matrix would give (2, 1, 0). Its length changes too, so the
            // shader normalises it.
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(draw.model)));
            glUniform4fv(program->Uniform("uTextureRect"), 1, glm::value_ptr(texture.rect));
            glUniformMatrix4fv(program->Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(draw.model));
            glUniformMatrix3fv(program->Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
            glUniform4fv(program->Uniform("uColor"), 1, glm::value_ptr(draw.color));
            glUniform2fv(program->Uniform("uTextureScale"), 1, glm::value_ptr(draw.textureScale));
            glUniform1f(program->Uniform("uFill"), draw.fill);
            SetLights(*program, view, draw.lights);
            glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr);
            ++drawCalls_;
        }
    }

    if (!view.sprites.empty()) {
        // The batches may have ended on a mirrored placement, so the normal winding is restored.
        if (frontFace_ != GL_CW) glFrontFace(frontFace_ = GL_CW);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Sprites use the FLAT shader, which lights them with a fixed facing of 0.8 and does not
        // read the normal, so the identity is enough.
        const glm::mat3 normalMatrix(1);
        const MeshBuffers& quad = meshes_[static_cast<std::size_t>(engine::MeshShape::Quad)];
        glBindVertexArray(quad.vertexArray);
        for (const engine::SpriteDraw& sprite : view.sprites) {
            // The cutout test discards pixels below half alpha, which therefore write no depth and
            // hide nothing behind them. It looks at the texture's alpha times the sprite's: 0.8
            // times 0.5 is 0.4 and is discarded. What remains is blended in the order of
            // view.sprites.
            const Variant variant{LightSlots(sprite.lights.count), view.fog, !sprite.renderer->unlit, true, false, true};
            GlProgram* program = Use(variant, view);
            if (!program) continue;
            const GlTextureRef texture = textures.Resolve(sprite.renderer->sprite, library);
            glBindTexture(GL_TEXTURE_2D, texture.texture);
            glUniform4fv(program->Uniform("uTextureRect"), 1, glm::value_ptr(texture.rect));
            glUniformMatrix4fv(program->Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(sprite.model));
            glUniformMatrix3fv(program->Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
            glUniform4fv(program->Uniform("uColor"), 1, glm::value_ptr(sprite.renderer->color));
            glUniform2f(program->Uniform("uTextureScale"), 1, 1);
            glUniform1f(program->Uniform("uFill"), -1);
            SetLights(*program, view, sprite.lights);
            glDrawElements(GL_TRIANGLES, quad.indexCount, GL_UNSIGNED_SHORT, nullptr);
            ++drawCalls_;
        }
        // Switched off again before the lines, which are drawn without blending.
        glDisable(GL_BLEND);
    }
    if (!view.lines.empty()) DrawLines(view);
    // Puts back the state that would disturb later drawing: no vertex array bound, no depth test,
    // no culling.
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

// The names are reset to zero, so a second call does nothing and Surface would upload the mesh
// afresh.
void WorldPainter::Delete(SurfaceBuffers& buffers) {
    if (buffers.vertexArray) glDeleteVertexArrays(1, &buffers.vertexArray);
    if (buffers.vertices) glDeleteBuffers(1, &buffers.vertices);
    if (buffers.indices) glDeleteBuffers(1, &buffers.indices);
    buffers = {};
}

// Uploads a mesh the first time it is drawn and returns the same buffers afterwards. They are
// found by the mesh's serial alone, so changed vertices under an old serial would not reach the
// screen. The reference holds until the entry is erased at the end of DrawSurfaces.
const WorldPainter::SurfaceBuffers& WorldPainter::Surface(const engine::StaticMesh& mesh) {
    SurfaceBuffers& buffers = surfaces_[mesh.serial];
    // Noted on each use, also for old buffers, since the clean-up in DrawSurfaces goes by it.
    buffers.lastDrawn = viewSerial_;
    if (buffers.vertexArray) return buffers;
    glGenVertexArrays(1, &buffers.vertexArray);
    glBindVertexArray(buffers.vertexArray);
    glGenBuffers(1, &buffers.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(engine::StaticVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    // Bound while the vertex array is, so the array remembers it. Indices are 32 bits wide here,
    // unlike those of the shapes, because a merged mesh can hold more than 65536 vertices.
    glGenBuffers(1, &buffers.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(engine::StaticVertex));
    const auto attribute = [&](GLuint location, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(engine::StaticVertex, position));
    attribute(1, 3, offsetof(engine::StaticVertex, normal));
    attribute(2, 2, offsetof(engine::StaticVertex, uv));
    attribute(3, 4, offsetof(engine::StaticVertex, color));
    return buffers;
}

void WorldPainter::DrawSurfaces(const engine::RenderView& view, GlTextures& textures,
                                const engine::TextureLibrary& library) {
    // Surfaces have two programs, one without fog and one with it, each built when first needed.
    const std::size_t fogged = view.fog ? 1 : 0;
    GlProgram& program = surfacePrograms_[fogged];
    // 0 is not tried yet, 1 is built and -1 is failed. A failure is logged once and the surfaces
    // are then left out instead of being compiled again in each view.
    int& state = surfaceProgramState_[fogged];
    if (state == 0) {
        std::string error;
        state = program.Build("surfaces", view.fog ? "#define FOG 1\n" : "", kSurfaceVertexShader,
                              kSurfaceFragmentShader, error)
                    ? 1
                    : -1;
        if (state < 0) engine::Log::Errorf("The walls' shader did not build: {}", error);
    }
    if (state < 0) return;
    program.Use();
    current_ = nullptr; // the next world draw binds its own program again
    // These programs are not tracked by the view serial, so the values are loaded on each call.
    SetViewUniforms(program, view);
    // Merged vertices are already in world space and have no model matrix that could mirror them,
    // so one winding serves for them all.
    if (frontFace_ != GL_CW) glFrontFace(frontFace_ = GL_CW);
    for (const engine::SurfaceDraw& draw : view.surfaces) {
        // A mesh is cut into parts by texture and sidedness; the parts share one set of buffers
        // and each draws its own range of indices.
        const engine::StaticPart& part = draw.mesh->parts[draw.part];
        const SurfaceBuffers& buffers = Surface(*draw.mesh);
        glBindVertexArray(buffers.vertexArray);
        if (part.doubleSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        const GlTextureRef texture = textures.Resolve(part.texture, library);
        glBindTexture(GL_TEXTURE_2D, texture.texture);
        glUniform4fv(program.Uniform("uTextureRect"), 1, glm::value_ptr(texture.rect));
        glUniform1i(program.Uniform("uDoubleSided"), part.doubleSided ? 1 : 0);
        std::array<engine::Vector3, engine::kMaxLightsPerSurface> positions{};
        std::array<engine::Vector4, engine::kMaxLightsPerSurface> colors{};
        // The indices point into view.lights, and the count must fit the arrays above and the 16
        // lights of the shader.
        for (std::size_t i = 0; i < draw.lights.count; ++i) {
            const engine::LightDraw& light = view.lights[draw.lights.index[i]];
            positions[i] = light.position;
            colors[i] = engine::Vector4(light.color, 1.0f / light.range);
        }
        // This shader loops up to the count instead of being compiled for it, so unused slots are
        // not read and need no black lights.
        glUniform1i(program.Uniform("uLightCount"), draw.lights.count);
        if (draw.lights.count > 0) {
            glUniform3fv(program.Uniform("uLightPosition"), draw.lights.count, glm::value_ptr(positions[0]));
            glUniform4fv(program.Uniform("uLightColorRange"), draw.lights.count, glm::value_ptr(colors[0]));
        }
        // The offset is in bytes: a part that starts at index 300 begins at byte 1200.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(part.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(part.firstIndex) * sizeof(std::uint32_t)));
        ++drawCalls_;
    }
    // Copies of meshes not drawn for long (let go by the world, or far behind) go.
    if (viewSerial_ % 64 == 0)
        for (auto entry = surfaces_.begin(); entry != surfaces_.end();) {
            // Looked at in views whose serial divides by 64, so the whole map is not walked each
            // time. The surfaces drawn just now carry the current serial and stay. erase returns
            // the next entry, which keeps the loop valid.
            if (entry->second.lastDrawn + kKeepSurfaceViews >= viewSerial_) {
                ++entry;
                continue;
            }
            Delete(entry->second);
            entry = surfaces_.erase(entry);
        }
}

// Sends all lines of the view in one draw, two vertices to a line, both in the line's colour.
void WorldPainter::DrawLines(const engine::RenderView& view) {
    std::vector<LineVertex> vertices;
    vertices.reserve(view.lines.size() * 2);
    for (const engine::LineDraw& line : view.lines) {
        vertices.push_back({line.from, line.color});
        vertices.push_back({line.to, line.color});
    }
    lineProgram_.Use();
    current_ = nullptr; // the next world draw must bind its own program again
    const glm::mat4 viewProjection = view.projection * view.view;
    // Loaded on each call, since this program does not go through Use and its once-per-view
    // loading.
    glUniformMatrix4fv(lineProgram_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glBindVertexArray(lineArray_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVertices_);
    // The buffer is refilled in full each time; nothing of an earlier view's lines is left in it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(LineVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices.size()));
    ++drawCalls_;
}

} // namespace sdl
