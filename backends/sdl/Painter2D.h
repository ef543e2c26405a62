#pragma once
// Flat, textured, tinted triangles in screen pixels (origin bottom-left, y up, as the UI and
// the pointer count), gathered and drawn in as few calls as the texture changes allow. Used for
// the UI, the developer console and full-screen overlays. Drawn with alpha blending, no depth.

#include "backends/sdl/GlProgram.h"
#include "engine/core/Math.h"

#include <vector>

namespace sdl {

using engine::Color;
using engine::Vector2;

struct Vertex2D {
    Vector2 position;
    Vector2 uv;
    Color color;
};

class Painter2D {
public:
    ~Painter2D();
    bool Init(std::string& error);

    // Starts a pass over a target of this many pixels.
    void Begin(Vector2 targetSize);
    // A rectangle showing the texture's uvMin..uvMax (texture coordinates).
    void Rect(GLuint texture, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const Color& color);
    // A convex polygon as a fan around its first vertex.
    void Fan(GLuint texture, const std::vector<Vertex2D>& polygon);
    // Covers the whole target with the texture at once, opaque (no blending): the scaled 3D view.
    void Cover(GLuint texture);
    // The 1×1 white texture plain colours are drawn with: those are then drawn by a program that
    // samples nothing (a software renderer's texture fetch is most of a flat panel's cost).
    void SetPlainTexture(GLuint white) { plainTexture_ = white; }
    // Draws what is gathered; Begin and End bracket a pass.
    void Flush();
    void End() { Flush(); }

private:
    void Use(GLuint texture);
    void DrawGathered(GlProgram& program, bool blend);

    GlProgram program_;
    GlProgram coverProgram_;
    GlProgram plainProgram_;
    GLuint plainTexture_ = 0;
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
    GLuint texture_ = 0;
    Vector2 target_{1, 1};
    std::vector<Vertex2D> vertices_;
};

} // namespace sdl
