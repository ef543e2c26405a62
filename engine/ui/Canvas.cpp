/*
 * Derives a canvas's scale, size and root layout from the screen, and keeps it listed with
 * UiSystem while enabled. ScaleFactor is worked out afresh on each call, and Size and RootLayout
 * divide the current screen size by it. A changed screen or field therefore shows at the next
 * call.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace engine {

void Canvas::DeclareFields(FieldTable<Canvas>& table) {
    table.Field("scaleWithScreenSize", &Canvas::scaleWithScreenSize)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("constantScaleFactor", &Canvas::constantScaleFactor)
        .Field("sortOrder", &Canvas::sortOrder);
}

float Canvas::ScaleFactor() const {
    constexpr float kSmallest = 1e-4f; // keeps canvas units finite on a zero-sized screen or bad data
    // Infinity and NaN become 1, while zero and negative factors rise to kSmallest, because
    // callers divide by the result.
    if (!scaleWithScreenSize)
        return std::isfinite(constantScaleFactor) ? std::max(constantScaleFactor, kSmallest) : 1;
    const Vector2 screen = world().System<UiSystem>().ScreenSize();
    // The logarithms below need positive ratios.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float match = Clamp01(matchWidthOrHeight);
    // Blending logarithms gives the geometric mean: a 2560x720 screen against 1280x720 has logs 1
    // and 0, so a match of 0.5 yields 2^0.5, about 1.41.
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    return std::max(std::exp2(logWidth + (logHeight - logWidth) * match), kSmallest);
}

Vector2 Canvas::Size() const {
    return world().System<UiSystem>().ScreenSize() / ScaleFactor();
}

UiLayout Canvas::RootLayout() const {
    const float factor = ScaleFactor();
    return {{0, 0}, {factor, factor}, {{0, 0}, world().System<UiSystem>().ScreenSize() / factor}};
}

bool Canvas::IsRootCanvas() const {
    // A disabled canvas above does not count, so a nested one can become a root when the outer is
    // disabled.
    for (const GameObject* above = gameObject().Parent(); above; above = above->Parent())
        if (const Canvas* canvas = above->GetComponent<Canvas>(); canvas && canvas->Enabled()) return false;
    return true;
}

void Canvas::OnEnable() {
    world().System<UiSystem>().AddCanvas(*this);
    world().System<EventSystem>(); // a canvas on screen takes pointer events
}

void Canvas::OnDisable() {
    world().System<UiSystem>().RemoveCanvas(*this);
}

} // namespace engine
