#pragma once
// Rectangles of the user interface. A UiRect is axis-aligned, min corner plus size; screen
// rectangles are in pixels with the origin at the bottom-left and y up (as the pointer position).
// A UiLayout is where one element's own coordinate frame sits on the screen.

#include "engine/core/Math.h"

namespace engine {

struct UiRect {
    Vector2 min{0, 0};
    Vector2 size{0, 0};

    Vector2 Max() const { return min + size; }
    Vector2 Center() const { return min + size * 0.5f; }
    float Width() const { return size.x; }
    float Height() const { return size.y; }
    // Edges count as inside on the min side only, so two rectangles that touch never both hold a point.
    bool Contains(const Vector2& point) const {
        return point.x >= min.x && point.y >= min.y && point.x < min.x + size.x && point.y < min.y + size.y;
    }
    bool Overlaps(const UiRect& other) const {
        return min.x < other.Max().x && other.min.x < Max().x && min.y < other.Max().y &&
               other.min.y < Max().y;
    }
    bool operator==(const UiRect&) const = default;
};

// An element's frame: its pivot at `origin` on the screen (pixels), `scale` pixels per local unit,
// and its own rectangle in local units relative to the pivot.
struct UiLayout {
    Vector2 origin{0, 0};
    Vector2 scale{1, 1};
    UiRect localRect;

    // The local point (relative to the pivot, local units) on the screen.
    Vector2 ToScreen(const Vector2& local) const { return origin + scale * local; }
    // The screen point in local units relative to the pivot; a zero scale maps everything to the pivot.
    Vector2 FromScreen(const Vector2& screen) const {
        return {scale.x == 0 ? 0 : (screen.x - origin.x) / scale.x,
                scale.y == 0 ? 0 : (screen.y - origin.y) / scale.y};
    }
    // The rectangle on the screen; a negative scale (a mirrored element) still gives a positive size.
    UiRect ScreenRect() const {
        const Vector2 a = ToScreen(localRect.min);
        const Vector2 b = ToScreen(localRect.Max());
        const Vector2 low = glm::min(a, b);
        return {low, glm::max(a, b) - low};
    }
};

} // namespace engine
