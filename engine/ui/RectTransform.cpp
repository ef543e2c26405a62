/*
 * Computes where UI elements lie on the screen and rewrites their anchors, pivot or parent.
 * Nothing is cached: each query climbs to the topmost enabled canvas, takes its root layout and
 * applies ChildLayout down the chain of objects to the element. The operations that keep a place
 * measure these layouts first, then solve for the fields and local position that give the same
 * result.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

#include <vector>

namespace engine {

namespace {
Vector2 Mix(const Vector2& from, const Vector2& to, const Vector2& fraction) {
    return from + (to - from) * fraction;
}

// The topmost enabled canvas at or above `object`, with the chain of objects from it down to `object`.
Canvas* FindRootCanvas(const GameObject& object, std::vector<const GameObject*>* chain) {
    // The walk goes on past the first canvas found, so a later, higher one replaces it; disabled
    // canvases are passed over.
    Canvas* root = nullptr;
    std::size_t rootDepth = 0;
    std::vector<const GameObject*> path;
    for (const GameObject* each = &object; each; each = each->Parent()) {
        path.push_back(each);
        if (Canvas* canvas = each->GetComponent<Canvas>(); canvas && canvas->Enabled()) {
            root = canvas;
            // Counts the objects from the starting one up to and including the canvas's own.
            rootDepth = path.size();
        }
    }
    // The path runs upwards, so it is reversed and the objects above the root are skipped: with 5
    // in the path and the canvas third, 2 are skipped and 3 are kept. Without a canvas the chain
    // is left as it was.
    if (root && chain)
        chain->assign(path.rbegin() + static_cast<std::ptrdiff_t>(path.size() - rootDepth), path.rend());
    return root;
}
} // namespace

void RectTransform::DeclareFields(FieldTable<RectTransform>& table) {
    table.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

Vector2 RectTransform::AnchoredPosition() const {
    const Vector3& local = transform().LocalPosition();
    return {local.x, local.y};
}

void RectTransform::SetAnchoredPosition(const Vector2& position) {
    const Vector3& local = transform().LocalPosition();
    transform().SetLocalPosition({position.x, position.y, local.z});
}

// Along one axis, in a parent area 800 wide starting at -400, anchors 0 and 1 give the points -400
// and 400. A size delta of -20 then makes the size 780, and a pivot of 0.5 with no offset puts the
// pivot at 0 and the local rectangle's minimum at -390.
UiLayout RectTransform::ChildLayout(const UiLayout& parent, const GameObject& child) {
    Vector2 anchorLow{0, 0}, anchorHigh{1, 1}, childPivot{0.5f, 0.5f}, delta{0, 0};
    if (const auto* rect = child.GetComponent<RectTransform>()) {
        anchorLow = rect->anchorMin;
        anchorHigh = rect->anchorMax;
        childPivot = rect->pivot;
        delta = rect->sizeDelta;
    }
    const Transform& transform = child.transform();
    const Vector2 anchored{transform.LocalPosition().x, transform.LocalPosition().y};
    const Vector2 localScale{transform.LocalScale().x, transform.LocalScale().y};

    const UiRect& area = parent.localRect;
    const Vector2 lowPoint = area.min + anchorLow * area.size;
    const Vector2 highPoint = area.min + anchorHigh * area.size;
    const Vector2 size = highPoint - lowPoint + delta;
    const Vector2 pivotPoint = Mix(lowPoint, highPoint, childPivot) + anchored;

    UiLayout layout;
    layout.origin = parent.ToScreen(pivotPoint);
    layout.scale = parent.scale * localScale;
    // The local rectangle is measured from the pivot, which is the frame's origin; the children's
    // anchor points are taken from this rectangle in turn.
    layout.localRect = {-childPivot * size, size};
    return layout;
}

std::optional<UiLayout> RectTransform::LayoutOf(const GameObject& object) {
    std::vector<const GameObject*> chain;
    Canvas* canvas = FindRootCanvas(object, &chain);
    if (!canvas) return std::nullopt;
    UiLayout layout = canvas->RootLayout();
    // Starts at 1 because the first object in the chain holds the root canvas, whose frame is the
    // root layout itself.
    for (std::size_t i = 1; i < chain.size(); ++i)
        layout = ChildLayout(layout, *chain[i]);
    return layout;
}

std::optional<UiLayout> RectTransform::Layout() const {
    return LayoutOf(gameObject());
}

UiRect RectTransform::WorldRect() const {
    const std::optional<UiLayout> layout = Layout();
    return layout ? layout->ScreenRect() : UiRect{};
}

Vector2 RectTransform::Size() const {
    const std::optional<UiLayout> layout = Layout();
    // Without a canvas there is no parent area to stretch over, so the size delta stands in; it
    // equals the size when both anchors are at one point.
    return layout ? layout->localRect.size : sizeDelta;
}

Canvas* RectTransform::RootCanvas() const {
    return FindRootCanvas(gameObject(), nullptr);
}

void RectTransform::SetAnchorsAndPivot(const Vector2& anchor, const Vector2& newPivot) {
    // With point anchors the size is the size delta; keep the size the element had.
    sizeDelta = Size();
    anchorMin = anchor;
    anchorMax = anchor;
    pivot = newPivot;
}

void RectTransform::SetAnchorsKeepingPlace(const Vector2& newAnchorMin, const Vector2& newAnchorMax,
                                           const Vector2& newPivot) {
    const GameObject* parent = gameObject().Parent();
    const std::optional<UiLayout> layout = Layout();
    const std::optional<UiLayout> parentLayout = parent ? LayoutOf(*parent) : std::nullopt;
    if (!layout || !parentLayout) return;
    // This element's rectangle in the parent's local units, then the fields that put it there.
    const Vector2 localScale{transform().LocalScale().x, transform().LocalScale().y};
    // Where the pivot now lies, in the units that the parent's anchors use.
    const Vector2 pivotPoint = parentLayout->FromScreen(layout->origin);
    const Vector2 size = layout->localRect.size;
    // The layout's size leaves out the element's own scale, so it is multiplied in to find the low
    // corner as the parent sees it. The new pivot point is then measured from that same corner.
    const Vector2 low = pivotPoint - pivot * size * localScale;
    const Vector2 newPivotPoint = low + newPivot * size * localScale;

    const UiRect& area = parentLayout->localRect;
    const Vector2 lowPoint = area.min + newAnchorMin * area.size;
    const Vector2 highPoint = area.min + newAnchorMax * area.size;
    anchorMin = newAnchorMin;
    anchorMax = newAnchorMax;
    pivot = newPivot;
    // An element 100 wide centred in a parent area from -400 to 400, given anchors 0 and 1 and
    // pivot 0, gets size delta 100 - 800 = -700. Its new pivot point is -50 and the reference
    // point -400, so its anchored position becomes 350.
    sizeDelta = size - (highPoint - lowPoint);
    SetAnchoredPosition(newPivotPoint - Mix(lowPoint, highPoint, newPivot));
}

void RectTransform::SetParent(GameObject* parent, bool keepPlace) {
    // Must be measured before the object changes parent, since the layout depends on the chain
    // above it.
    const std::optional<UiLayout> before = keepPlace ? Layout() : std::nullopt;
    gameObject().SetParent(parent, false);
    if (!before) return;
    const std::optional<UiLayout> after = Layout();
    const std::optional<UiLayout> parentLayout = parent ? LayoutOf(*parent) : std::nullopt;
    // Without a canvas on both sides of the move there is no place to keep, and the local position
    // stays as it was.
    if (!after || !parentLayout) return;
    // Shift the anchored position by how far the pivot moved, in the new parent's units.
    const Vector2 moved = parentLayout->FromScreen(before->origin) - parentLayout->FromScreen(after->origin);
    SetAnchoredPosition(AnchoredPosition() + moved);
}

} // namespace engine
