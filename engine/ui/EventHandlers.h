#pragma once
// The pointer and keyboard events of the UI, as interfaces a component implements to receive them:
//
//     class InventoryItem : public Component, public IBeginDragHandler, public IDragHandler, ...
//
// The event system sends each event to the object under the pointer, or to the nearest object
// above it that has an enabled component implementing the interface (enter and exit go to every
// object that the pointer came into or left). PointerEventData is valid during the call. Submit and
// cancel go to the selected element, or the nearest object above it that takes them.

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

struct PointerEventData {
    Vector2 position{0, 0};       // screen pixels, origin bottom-left
    Vector2 delta{0, 0};          // pointer movement since the last frame, pixels
    Vector2 pressPosition{0, 0};  // where the primary button went down
    Ref<GameObject> hovered;      // the topmost ray target under the pointer this frame
    Ref<GameObject> pointerEnter; // the object the pointer is over, as enter/exit last told
    Ref<GameObject> pointerPress; // the object that took the press (receives up and click)
    Ref<GameObject> pointerDrag;  // the object being dragged, or that would be
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& event) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& event) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};
// A press and release on the same object, with no drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};
// Having this makes an object draggable; the drag begins once the pointer has moved the drag
// threshold while held, and OnDrag then runs every frame of the drag with that frame's delta.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& event) = 0;
};
// Runs after any drop handler of the same release.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};
// A drag released over this object; event.pointerDrag is what was dragged.
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& event) = 0;
};

// The confirm key (Return) with this object selected: a button presses, a toggle flips.
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit() = 0;
};
// The back key (Escape) with this object, or one below it, selected.
class ICancelHandler {
public:
    virtual ~ICancelHandler() = default;
    virtual void OnCancel() = 0;
};

} // namespace engine
