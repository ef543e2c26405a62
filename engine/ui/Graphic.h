#pragma once
// The base of everything the UI draws (images, raw images, text): a colour with alpha, whether
// pointer rays stop on it, and a tint that a control's state puts on it (pressed, disabled...).
// A graphic draws when its component is enabled and its object is active under a canvas.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"

namespace engine {

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    template <class T> static void DeclareGraphicFields(FieldTable<T>& table) {
        table.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
    }

    const Color& Tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }
    // The colour to draw with, before canvas groups: colour times tint.
    Color DrawColor() const { return color * tint_; }

private:
    Color tint_{1, 1, 1, 1};
};

} // namespace engine
