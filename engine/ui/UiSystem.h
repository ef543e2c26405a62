#pragma once
// The screen the UI is laid out on, the canvases on it, and the two questions the renderer and
// the event system ask: what to draw, in which order (DrawList), and what lies under a screen
// point (Raycast). Both walk the enabled root canvases in sort order and each canvas's active
// objects in hierarchy order; layout is computed on every call, so a panel moved this frame is
// drawn and hit where it now is.

#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"
#include "engine/ui/UiRect.h"

#include <set>
#include <string>
#include <vector>

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class World;

// One graphic to draw: its rectangle in screen pixels, its frame (for text size and fill
// geometry), the colour to draw with (its colour times its tint, with the canvas groups' alpha
// applied) and the canvas groups' alpha alone (for text runs, which carry their own colours).
struct UiDrawItem {
    const Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;
    UiRect rect;
    UiLayout layout;
    Color color{1, 1, 1, 1};
    float groupAlpha = 1;
    bool blocksRaycasts = true;
};

class UiSystem : public WorldSystem {
public:
    explicit UiSystem(World&) {}

    // The screen in pixels; the window backend sets it on every resize.
    void SetScreenSize(float width, float height);
    Vector2 ScreenSize() const { return screen_; }

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    // The enabled root canvases of active objects, bottom first.
    std::vector<Canvas*> RootCanvases() const;

    // Every visible graphic, bottom first (the last one is drawn on top).
    std::vector<UiDrawItem> DrawList() const;
    // The textures that the raw images of `items` (a DrawList) show on the screen: not see-through
    // and not moved off it, as hidden panels are.
    std::set<std::string> ShownTextures(const std::vector<UiDrawItem>& items) const;
    // The topmost graphic under the point that takes rays (raycastTarget, and no canvas group
    // above it with blocksRaycasts off): its object, or null.
    GameObject* Raycast(const Vector2& screenPoint) const;
    // Every such object under the point, topmost first.
    std::vector<GameObject*> RaycastAll(const Vector2& screenPoint) const;

private:
    Vector2 screen_{1280, 720};
    std::vector<Ref<Canvas>> canvases_;
};

} // namespace engine
