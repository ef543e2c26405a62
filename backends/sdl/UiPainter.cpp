/*
 * Turns the UI's draw list into textured quads and fans, handed to the shared painter in list
 * order, so later items cover earlier ones. Each item is sent by its graphic's type to the image,
 * raw image or text path. Images resolve a texture first, then cut both shape and texture
 * coordinates to their fill; texts are laid out completely into lines before any glyph is drawn,
 * because alignment needs the final widths and line count. Coordinates are in pixels with y
 * growing upwards, so a rectangle's Max().y is its upper edge.
 */
#include "backends/sdl/UiPainter.h"

#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sdl {
namespace {

using engine::FillMethod;
using engine::FillOrigin;

// Texture coordinates of a point of the rectangle, by where it lies in it.
Vector2 UvAt(Vector2 point, Vector2 min, Vector2 size, Vector2 uvMin, Vector2 uvMax) {
    // A rectangle with no width or height gives fraction 0 on that axis instead of dividing by
    // zero. For x from 0 to 100 and u from 0.2 to 0.6, the point at 25 gets u 0.3.
    const Vector2 fraction{size.x > 0 ? (point.x - min.x) / size.x : 0,
                           size.y > 0 ? (point.y - min.y) / size.y : 0};
    return uvMin + (uvMax - uvMin) * fraction;
}

// The outline of the filled part of a radial fill: the centre, then the rectangle's edge swept from
// the origin's side through `amount` of a turn.
std::vector<Vector2> RadialOutline(Vector2 min, Vector2 max, float amount, FillOrigin origin,
                                   bool clockwise) {
    constexpr float kPi = std::numbers::pi_v<float>;
    const Vector2 center = (min + max) * 0.5f;
    const Vector2 half = (max - min) * 0.5f;
    // Angles run counterclockwise from the positive x axis with y up, which puts the bottom at
    // minus a quarter turn. A clockwise sweep is therefore negative.
    const float start = origin == FillOrigin::Bottom  ? -kPi / 2
                        : origin == FillOrigin::Right ? 0
                        : origin == FillOrigin::Top   ? kPi / 2
                                                      : kPi;
    const float sweep = amount * 2 * kPi * (clockwise ? -1.0f : 1.0f);
    // Follows a ray from the centre to the rectangle's border: tx and ty are the distances to the
    // vertical and horizontal sides, and the nearer one is hit. A ray almost parallel to a pair of
    // sides gets a huge distance, so that pair is not chosen and nothing divides by zero.
    auto edge = [&](float angle) {
        const Vector2 direction{std::cos(angle), std::sin(angle)};
        const float tx = std::fabs(direction.x) > 1e-6f ? half.x / std::fabs(direction.x) : 1e30f;
        const float ty = std::fabs(direction.y) > 1e-6f ? half.y / std::fabs(direction.y) : 1e30f;
        return center + direction * std::min(tx, ty);
    };
    std::vector<float> steps{0};
    // Every corner inside the sweep must become a point of the outline, or the fan would cut
    // straight across it. Scaling by half gives the corner's true angle in a rectangle that is not
    // square.
    for (const Vector2 corner : {Vector2{1, 1}, Vector2{-1, 1}, Vector2{-1, -1}, Vector2{1, -1}}) {
        float along =
            std::atan2(corner.y * half.y, corner.x * half.x) - start; // angle from the start, wrapped
        if (clockwise) along = -along;
        // Adding two full turns makes the value positive before fmod, which would otherwise keep a
        // negative sign. In a square filled clockwise from the bottom, the lower left corner lies
        // π/4 along; at amount 0.25 the sweep is π/2, so the steps are 0, π/4 and π/2.
        along = std::fmod(along + 4 * kPi, 2 * kPi);
        if (along > 0 && along < std::fabs(sweep)) steps.push_back(along);
    }
    steps.push_back(std::fabs(sweep));
    // The corners were visited in a fixed order, not in sweep order, and the fan needs its edge
    // points in sequence.
    std::sort(steps.begin(), steps.end());
    std::vector<Vector2> outline{center};
    for (float step : steps)
        outline.push_back(edge(start + (clockwise ? -step : step)));
    return outline;
}

} // namespace

// An item whose graphic is null or of another type fails all three casts and draws nothing.
void UiPainter::Draw(const std::vector<engine::UiDrawItem>& items, const engine::TextureLibrary& library) {
    for (const engine::UiDrawItem& item : items) {
        if (const auto* text = dynamic_cast<const engine::Text*>(item.graphic))
            DrawText(*text, item);
        else if (const auto* image = dynamic_cast<const engine::Image*>(item.graphic))
            DrawImage(*image, item, library);
        else if (const auto* raw = dynamic_cast<const engine::RawImage*>(item.graphic))
            DrawRawImage(*raw, item, library);
    }
}

void UiPainter::DrawImage(const engine::Image& image, const engine::UiDrawItem& item,
                          const engine::TextureLibrary& library) {
    const GlTextureRef texture = textures_.Resolve(image.sprite, library);
    Vector2 min = item.rect.min;
    Vector2 max = item.rect.Max();
    if (image.preserveAspect && !image.sprite.empty())
        if (const engine::AtlasTile* tile = textures_.Atlas().Find(image.sprite); tile && tile->height > 0) {
            // Shrinks the rectangle on one axis to the tile's proportions and centres it. A 64 by
            // 32 tile has aspect 2, so in a 100 by 100 rectangle it is drawn 100 by 50. The lower
            // bound on the height avoids dividing by zero.
            const float aspect = static_cast<float>(tile->width) / static_cast<float>(tile->height);
            const Vector2 size = item.rect.size;
            const Vector2 fitted = size.x / std::max(size.y, 1e-6f) > aspect
                                       ? Vector2{size.y * aspect, size.y}
                                       : Vector2{size.x, size.x / aspect};
            min = item.rect.Center() - fitted * 0.5f;
            max = min + fitted;
        }
    const Vector2 uvMin{texture.rect.x, texture.rect.y};
    const Vector2 uvMax = uvMin + Vector2{texture.rect.z, texture.rect.w};
    const Vector2 size = max - min;
    const float amount = image.FillAmount();
    const FillMethod method = image.GetFillMethod();
    // Without a fill method the amount is ignored, so this test has to come before the one that
    // drops empty fills.
    if (method == FillMethod::None || amount >= 1) {
        painter_.Rect(texture.texture, min, max, uvMin, uvMax, item.color);
        return;
    }
    if (amount <= 0) return;
    const bool fromStart =
        image.GetFillOrigin() == FillOrigin::Bottom || image.GetFillOrigin() == FillOrigin::Right;
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        // Only one edge on the chosen axis moves. With x from 0 to 200 and amount 0.25, the
        // visible part is 0 to 50 when fromStart holds, otherwise 150 to 200. UvAt measures
        // against the uncut rectangle, so the picture is cropped, not squeezed.
        const int axis = method == FillMethod::Horizontal ? 0 : 1;
        Vector2 low = min, high = max;
        if (fromStart)
            high[axis] = min[axis] + size[axis] * amount;
        else
            low[axis] = max[axis] - size[axis] * amount;
        painter_.Rect(texture.texture, low, high, UvAt(low, min, size, uvMin, uvMax),
                      UvAt(high, min, size, uvMin, uvMax), item.color);
        return;
    }
    // Any remaining method is drawn as a radial fill, with the amount strictly between 0 and 1.
    // The centre comes first in the outline and serves as the fan's hub.
    std::vector<Vertex2D> polygon;
    for (const Vector2 point : RadialOutline(min, max, amount, image.GetFillOrigin(), image.fillClockwise))
        polygon.push_back({point, UvAt(point, min, size, uvMin, uvMax), item.color});
    painter_.Fan(texture.texture, polygon);
}

void UiPainter::DrawRawImage(const engine::RawImage& image, const engine::UiDrawItem& item,
                             const engine::TextureLibrary& library) {
    const GlTextureRef texture = textures_.Resolve(image.texture, library);
    const Vector2 base{texture.rect.x, texture.rect.y};
    const Vector2 span{texture.rect.z, texture.rect.w};
    const engine::Vector4& uv = image.uvRect;
    // uvRect holds an offset and a size as fractions of the resolved texture area: x 0.25 with z
    // 0.5 shows the middle half of its width.
    const Vector2 uvMin = base + span * Vector2{uv.x, uv.y};
    const Vector2 uvMax = base + span * Vector2{uv.x + uv.z, uv.y + uv.w};
    if (texture.wholeTexture) {
        painter_.Flush(); // the wrap mode belongs to the texture, so draw with it set now
        const GLint wrap = image.Wrap() == engine::TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glBindTexture(GL_TEXTURE_2D, texture.texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    }
    painter_.Rect(texture.texture, item.rect.min, item.rect.Max(), uvMin, uvMax, item.color);
    // Draws the quad while its wrap mode is still set; a later raw image could change the mode on
    // the same texture before the batch went out.
    if (texture.wholeTexture) painter_.Flush();
}

void UiPainter::DrawText(const engine::Text& text, const engine::UiDrawItem& item) {
    // Glyphs are made at their final pixel size and drawn unscaled: size 14 at scale 1.5 asks for
    // 21 pixels. fabs allows for a mirrored layout, and 4 is the smallest size requested.
    const float pixelsPerUnit = std::fabs(item.layout.scale.y);
    const int pixelSize =
        std::max(4, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * pixelsPerUnit)));

    // Lay the runs out as glyphs on lines, breaking too-long lines at their last space.
    struct Placed {
        char32_t codepoint;
        TextStyle style;
        Color color;
        float x;
    };
    struct Line {
        std::vector<Placed> glyphs;
        float width = 0;
    };
    std::vector<Line> lines;
    const float maxWidth = item.rect.size.x;
    // Counts the text's own lines apart from lines.size(), which also grows with wrapping. A jump
    // in run.line from 0 to 2 leaves an empty line between. Run lines must start at 0 or above,
    // since lines.back() below needs a line to exist.
    int logicalLine = -1;
    for (const engine::TextRun& run : text.Runs()) {
        while (logicalLine < run.line) {
            lines.emplace_back();
            ++logicalLine;
        }
        const TextStyle style{pixelSize, run.bold, run.italic};
        // The run's own colour, under the control's tint (a button's pressed or disabled look).
        const Color& tint = text.Tint();
        const Color color{run.color.x * tint.x, run.color.y * tint.y, run.color.z * tint.z,
                          run.color.w * tint.w * item.groupAlpha};
        for (char32_t codepoint : GlyphCache::Decode(run.text)) {
            Line* line = &lines.back();
            const float advance = static_cast<float>(glyphs_.Get(codepoint, style).advance);
            // A space may overhang the edge without causing a break, and the first glyph on a line
            // is placed even if it is too wide. A word with no space before it on its line runs
            // past the rectangle uncut.
            if (line->width + advance > maxWidth && codepoint != U' ' && !line->glyphs.empty()) {
                auto space = std::find_if(line->glyphs.rbegin(), line->glyphs.rend(),
                                          [](const Placed& placed) { return placed.codepoint == U' '; });
                if (space != line->glyphs.rend()) {
                    const auto cut = space.base(); // just after the space
                    Line next;
                    // Moved glyphs are shifted to start at 0. With advances of 10 and a width of
                    // 45, "ab cd" breaks at d: c moves from 30 to 0 and the old line shrinks to
                    // 20. If the space came last, nothing moves and the new line has width 0.
                    const float shift = cut == line->glyphs.end() ? line->width : cut->x;
                    for (auto it = cut; it != line->glyphs.end(); ++it)
                        next.glyphs.push_back({it->codepoint, it->style, it->color, it->x - shift});
                    next.width = line->width - shift;
                    // The space itself goes too, so it does not count in centred or right
                    // alignment. The glyphs after it were copied above, before this erase.
                    line->glyphs.erase(space.base() - 1, line->glyphs.end());
                    line->width =
                        line->glyphs.empty()
                            ? 0
                            : line->glyphs.back().x +
                                  static_cast<float>(
                                      glyphs_.Get(line->glyphs.back().codepoint, line->glyphs.back().style)
                                          .advance);
                    lines.push_back(std::move(next));
                    // push_back may move the lines in memory, so the pointer has to be taken
                    // again.
                    line = &lines.back();
                }
            }
            line->glyphs.push_back({codepoint, style, color, line->width});
            line->width += advance;
        }
    }
    if (lines.empty()) return;

    const TextStyle baseStyle{pixelSize, false, false};
    const float lineHeight = static_cast<float>(glyphs_.LineHeight(baseStyle)) * text.lineSpacing;
    const float total = lineHeight * static_cast<float>(lines.size());
    // The arithmetic relies on alignments numbered row by row from the upper left: 5 gives row 1
    // and column 2, middle right.
    const auto anchor = static_cast<int>(text.Alignment());
    const int row = anchor / 3;    // 0 upper, 1 middle, 2 lower
    const int column = anchor % 3; // 0 left, 1 centre, 2 right
    const engine::UiRect& rect = item.rect;
    // This is the upper edge of the first line. For a rectangle from 0 to 100 and a total of 40,
    // it is 100, 70 or 40.
    float top = row == 0 ? rect.Max().y : row == 1 ? rect.Center().y + total * 0.5f : rect.min.y + total;
    for (const Line& line : lines) {
        const float left = column == 0   ? rect.min.x
                           : column == 1 ? rect.Center().x - line.width * 0.5f
                                         : rect.Max().x - line.width;
        for (const Placed& placed : line.glyphs) {
            const GlyphCache::Glyph& glyph = glyphs_.Get(placed.codepoint, placed.style);
            if (glyph.width == 0) continue;
            // Rounding happens only here, so fractions do not build up along the line and each
            // glyph still lands on whole pixels.
            const float x = std::round(left + placed.x);
            const float y = std::round(top);
            painter_.Rect(glyphs_.Texture(), {x, y - static_cast<float>(glyph.height)},
                          {x + static_cast<float>(glyph.width), y}, glyph.uvMin, glyph.uvMax, placed.color);
        }
        top -= lineHeight;
    }
}

} // namespace sdl
