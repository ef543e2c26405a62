#pragma once
// The root of a screen-space UI: a canvas covers the whole screen, drawn over the world. Its
// children are laid out in canvas units; one canvas unit is ScaleFactor() pixels. Within a canvas,
// draw and hit order is hierarchy order (later siblings on top); between canvases, sortOrder
// (higher on top; equal orders keep the order they were enabled in). A canvas below another
// canvas is laid out and drawn as part of the outer one.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas : public Component {
public:
    // Scaling with the screen: the canvas is designed at referenceResolution, and the factor
    // follows the screen's width (matchWidthOrHeight 0), height (1), or a blend of the two in
    // between (a geometric mean, so doubling both sides always doubles the factor).
    bool scaleWithScreenSize = true;
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0;
    // The fixed factor when not scaling with the screen.
    float constantScaleFactor = 1;
    int sortOrder = 0;

    static void DeclareFields(FieldTable<Canvas>& table);

    // Pixels per canvas unit, always above zero.
    float ScaleFactor() const;
    // The canvas's own rectangle: the whole screen, in canvas units.
    Vector2 Size() const;
    UiLayout RootLayout() const;
    // True for a canvas with no canvas above it.
    bool IsRootCanvas() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
