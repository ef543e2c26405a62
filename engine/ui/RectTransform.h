#pragma once
// The layout rectangle of a UI element, beside the object's Transform. The Transform's local
// position (x, y) is the anchored position: the offset, in canvas units, of the element's pivot
// from its anchor reference point in the parent's rectangle (so moving a panel 2000 units is a
// plain SetLocalPosition); z is ignored. The Transform's local scale (x, y) scales the element and
// its children about the pivot; rotation is not used by the UI.
//
// Because the Transform's own world placement knows nothing of anchors, move UI elements between
// parents with RectTransform::SetParent, which keeps the place on screen; GameObject::SetParent
// keeps the anchored position only.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "engine/ui/UiRect.h"

#include <optional>

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    // The size beyond what the anchors span: with both anchors at one point, the size itself.
    Vector2 sizeDelta{100, 100};

    static void DeclareFields(FieldTable<RectTransform>& table);

    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(const Vector2& position);

    // The frame of this element on the screen, or nothing when it is not under an enabled canvas.
    std::optional<UiLayout> Layout() const;
    // The rectangle on the screen in pixels (empty at the origin when not under a canvas).
    UiRect WorldRect() const;
    // The size in canvas units (the parent's size decides it for stretched anchors).
    Vector2 Size() const;
    // The root canvas above this element, or null.
    Canvas* RootCanvas() const;

    // Sets both anchors to `anchor` and the pivot, keeping the anchored position and the size:
    // the element keeps its offset from its (new) anchor, so it moves to that corner.
    void SetAnchorsAndPivot(const Vector2& anchor, const Vector2& newPivot);
    void AnchorToBottomLeft() { SetAnchorsAndPivot({0, 0}, {0, 0}); }
    void AnchorToBottomRight() { SetAnchorsAndPivot({1, 0}, {1, 0}); }
    // Sets anchors and pivot keeping the rectangle where it is on the screen (anchored position and
    // size delta are recomputed). Does nothing to an element that is not under a canvas.
    void SetAnchorsKeepingPlace(const Vector2& newAnchorMin, const Vector2& newAnchorMax,
                                const Vector2& newPivot);

    // Moves the object under `parent` (null: a root of the world) as the last child; with
    // keepPlace the pivot stays where it is on the screen, else the anchored position is kept.
    void SetParent(GameObject* parent, bool keepPlace = true);

    // The frame of `child` inside its parent's frame; a child without a RectTransform fills its
    // parent (stretched anchors, centred pivot) offset by its local position.
    static UiLayout ChildLayout(const UiLayout& parent, const GameObject& child);
    // The frame of any object under a canvas, or nothing.
    static std::optional<UiLayout> LayoutOf(const GameObject& object);
};

} // namespace engine
