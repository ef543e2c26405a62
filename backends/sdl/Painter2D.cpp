/*
 * Gathers triangles and draws them in batches. Rect and Fan append to vertices_ after Use has
 * flushed whatever was gathered for another texture, so one batch has one texture and the call
 * order is the drawing order. Flush picks the shader, and DrawGathered uploads and draws. Init
 * must have succeeded, and Begin sets the target size that the vertex shader divides by; Begin
 * also discards anything not yet flushed.
 */
#include "backends/sdl/Painter2D.h"

namespace sdl {
namespace {

// Maps pixels to clip space: on a 1280 wide target x = 320 gives 320 / 1280 * 2 - 1 = -0.5.
const char* kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uTarget;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uTarget * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// A plain colour: what the white texture times the colour gives, without sampling it.
const char* kPlainFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// The texture alone, untinted: the simplest shader, which a software renderer draws fastest.
const char* kCoverFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv); }
)";

} // namespace

Painter2D::~Painter2D() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

bool Painter2D::Init(std::string& error) {
    if (!program_.Build("2d", "", kVertexShader, kFragmentShader, error)) return false;
    if (!coverProgram_.Build("2d cover", "", kVertexShader, kCoverFragmentShader, error)) return false;
    if (!plainProgram_.Build("2d plain", "", kVertexShader, kPlainFragmentShader, error)) return false;
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex2D));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex2D, color)));
    glBindVertexArray(0);
    return true;
}

void Painter2D::Begin(Vector2 targetSize) {
    target_ = targetSize;
    texture_ = 0;
    vertices_.clear();
}

void Painter2D::Use(GLuint texture) {
    if (texture != texture_ && !vertices_.empty()) Flush();
    texture_ = texture;
}

void Painter2D::Rect(GLuint texture, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax,
                     const Color& color) {
    // Fully transparent rectangles are dropped before Use, so they do not split a batch.
    if (color.w <= 0) return;
    Use(texture);
    const Vertex2D a{min, uvMin, color}, b{{max.x, min.y}, {uvMax.x, uvMin.y}, color}, c{max, uvMax, color},
        d{{min.x, max.y}, {uvMin.x, uvMax.y}, color};
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void Painter2D::Fan(GLuint texture, const std::vector<Vertex2D>& polygon) {
    if (polygon.size() < 3) return;
    Use(texture);
    // A polygon of n corners gives n - 2 triangles: five corners make (0, 1, 2), (0, 2, 3) and (0,
    // 3, 4).
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i)
        vertices_.insert(vertices_.end(), {polygon[0], polygon[i], polygon[i + 1]});
}

void Painter2D::Cover(GLuint texture) {
    Flush();
    // Set by hand after the flush, so Rect's Use finds no change; the quad is then alone in its
    // batch and can go through the cover shader.
    texture_ = texture;
    Rect(texture, {0, 0}, target_, {0, 0}, {1, 1}, Color(1, 1, 1, 1));
    DrawGathered(coverProgram_, false);
}

void Painter2D::Flush() {
    // Texture 0 is ruled out because plainTexture_ is also 0 until SetPlainTexture is called.
    DrawGathered(texture_ != 0 && texture_ == plainTexture_ ? plainProgram_ : program_, true);
}

void Painter2D::DrawGathered(GlProgram& program, bool blend) {
    if (vertices_.empty()) return;
    program.Use();
    glUniform2f(program.Uniform("uTarget"), target_.x, target_.y);
    glUniform1i(program.Uniform("uTexture"), 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    if (blend) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque target stays opaque: half-transparent over
        // alpha 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex2D)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    // Emptying the list is what starts the next batch; its memory is kept for reuse.
    vertices_.clear();
}

} // namespace sdl
