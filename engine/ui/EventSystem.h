#pragma once
// Pointer events for the UI, once a frame in the UI-events step (after LateUpdate): finds the
// topmost ray target under the pointer, sends enter and exit, down, up and click, begin-drag,
// drag, drop and end-drag to the handlers of EventHandlers.h, and keeps the selected element
// (set by a press on an interactable Selectable, cleared by a press anywhere else).
//
// The keyboard drives the selected element as a PC player expects of a menu: the arrow keys move
// the selection to the nearest usable control in that direction, Return sends it submit and
// Escape sends it cancel (see EventHandlers.h). A usable control is active, interactable, on the
// screen and not covered by another element where its centre is, so panels moved off screen or
// hidden under a dialog are skipped. Keys are read before the pointer, in the same step.
//
// The pointer comes from the Input system when there is one; SetPointer feeds it by hand instead
// (tests, bots), and from then on the hand feed is used until UseInputPointer().
// Until a pointer has been on the screen (a mouse over the window, a touch, a hand feed, a button
// pressed) nothing is under it, and a frame does not look for what is: the headless game and a
// keyboard-only player skip the ray through every graphic.

#include "engine/core/WorldSystem.h"
#include "engine/ui/EventHandlers.h"

#include <vector>

namespace engine {

class World;

struct PointerState {
    Vector2 position{0, 0};   // screen pixels, origin bottom-left
    bool primaryDown = false; // went down this frame
    bool primaryHeld = false;
    bool primaryUp = false; // went up this frame
};

class EventSystem : public WorldSystem {
public:
    explicit EventSystem(World& world) : world_(world) {}

    // The pointer for the next frame; its down and up count for that one frame only, while the
    // position and held state stay until fed again.
    void SetPointer(const PointerState& state);
    void UseInputPointer() { manualPointer_ = false; }
    // The pointer as this frame sees it.
    PointerState Pointer() const;

    // Whether a ray target of the UI lies under the pointer now (so a click there is not for the world).
    bool IsPointerOverUI() const;
    GameObject* SelectedObject() const { return selected_.Get(); }
    void SetSelectedObject(GameObject* object) { selected_ = object; }
    // The object the pointer is over (as enter and exit last told), the one being dragged.
    GameObject* HoveredObject() const { return event_.pointerEnter.Get(); }
    GameObject* DraggedObject() const { return event_.dragging ? event_.pointerDrag.Get() : nullptr; }
    bool IsDragging() const { return DraggedObject() != nullptr; }

    // How far, in pixels, a held pointer must move before a drag begins.
    float dragThreshold = 10;

    // Selects the first usable control at or below `root`, in hierarchy order (a menu opening
    // selects its first entry); false, with the selection unchanged, when there is none.
    bool SelectFirstIn(const GameObject& root);
    // The usable control nearest `from` in a screen direction, or null.
    GameObject* FindNeighbour(const GameObject& from, const Vector2& direction) const;
    // Whether the object holds a control the keyboard can reach now.
    bool IsNavigable(const GameObject& object) const;

    void AfterLateUpdate() override {
        ProcessKeys();
        ProcessPointer();
    }
    void SceneUnloading() override;
    // One frame of keyboard and of pointer handling; the UI-events step calls them.
    void ProcessKeys();
    void ProcessPointer();

private:
    PointerState ReadPointer() const;
    void Press(GameObject* hovered);
    void Release(GameObject* hovered);
    void Drag();
    void UpdateHover(GameObject* hovered);

    World& world_;
    PointerState fed_;
    bool manualPointer_ = false;
    bool hasLastPosition_ = false;
    bool pointerPresent_ = false; // once on the screen, the pointer stays (it only stops moving)
    PointerEventData event_;
    std::vector<Ref<GameObject>> entered_; // every object that had enter and no exit yet
    Ref<GameObject> selected_;
};

} // namespace engine
