#include "engine/ui/EventSystem.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine {

namespace {

// The enabled components of the object that implement Handler, at this moment.
template <class Handler> std::vector<Ref<Component>> HandlersOn(const GameObject& object) {
    std::vector<Ref<Component>> found;
    if (!object.ActiveInHierarchy()) return found;
    for (const auto& component : object.Components())
        if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get()))
            found.emplace_back(component.get());
    return found;
}

// Sends an event to every handler on the object; false when it has none.
template <class Handler, class Call> bool Execute(GameObject* object, Call call) {
    if (!object) return false;
    const std::vector<Ref<Component>> handlers = HandlersOn<Handler>(*object);
    for (const Ref<Component>& each : handlers)
        if (Component* component = each.Get(); component && component->IsActiveAndEnabled())
            call(*dynamic_cast<Handler*>(component));
    return !handlers.empty();
}

// The object at or above `start` that handles the event, or null.
template <class Handler> GameObject* HandlerObject(GameObject* start) {
    for (GameObject* object = start; object; object = object->Parent())
        if (!HandlersOn<Handler>(*object).empty()) return object;
    return nullptr;
}

// Sends the event to the first object up the chain that handles it; that object, or null.
template <class Handler, class Call> GameObject* ExecuteHierarchy(GameObject* start, Call call) {
    GameObject* handler = HandlerObject<Handler>(start);
    Execute<Handler>(handler, call);
    return handler;
}

GameObject* SelectableObject(GameObject* start) {
    for (GameObject* object = start; object; object = object->Parent())
        if (const Selectable* selectable = object->GetComponent<Selectable>();
            selectable && selectable->IsActiveAndEnabled())
            return object;
    return nullptr;
}

// Whether one of the two objects is the other or lies below it.
bool SameBranch(const GameObject& a, const GameObject& b) {
    for (const GameObject* object = &a; object; object = object->Parent())
        if (object == &b) return true;
    for (const GameObject* object = &b; object; object = object->Parent())
        if (object == &a) return true;
    return false;
}

const Selectable* UsableSelectable(const GameObject& object) {
    const Selectable* selectable = object.GetComponent<Selectable>();
    return selectable && selectable->IsActiveAndEnabled() && selectable->IsInteractable() ? selectable
                                                                                          : nullptr;
}

// Depth first, in hierarchy order.
GameObject* FirstNavigableIn(const EventSystem& events, const GameObject& root) {
    if (!root.ActiveInHierarchy()) return nullptr;
    if (events.IsNavigable(root)) return const_cast<GameObject*>(&root);
    for (const auto& child : root.Children())
        if (GameObject* found = FirstNavigableIn(events, *child)) return found;
    return nullptr;
}

constexpr std::pair<std::string_view, Vector2> kMoveKeys[] = {
    {"up", {0, 1}}, {"down", {0, -1}}, {"left", {-1, 0}}, {"right", {1, 0}}};
constexpr std::string_view kSubmitKeys[] = {"return", "[enter]"};
constexpr std::string_view kCancelKey = "escape";

std::vector<GameObject*> ChainOf(GameObject* object) {
    std::vector<GameObject*> chain;
    for (; object; object = object->Parent())
        chain.push_back(object);
    return chain;
}

} // namespace

void EventSystem::SetPointer(const PointerState& state) {
    fed_ = state;
    manualPointer_ = true;
}

PointerState EventSystem::ReadPointer() const {
    if (manualPointer_) return fed_;
    const Input* input = world_.FindSystem<Input>();
    if (!input) return fed_;
    return {input->MousePosition(), input->GetMouseButtonDown(0), input->GetMouseButton(0),
            input->GetMouseButtonUp(0)};
}

PointerState EventSystem::Pointer() const {
    return ReadPointer();
}

bool EventSystem::IsPointerOverUI() const {
    const UiSystem* ui = world_.FindSystem<UiSystem>();
    return ui && ui->Raycast(ReadPointer().position) != nullptr;
}

bool EventSystem::IsNavigable(const GameObject& object) const {
    if (!object.ActiveInHierarchy() || !UsableSelectable(object)) return false;
    const std::optional<UiLayout> layout = RectTransform::LayoutOf(object);
    if (!layout) return false;
    const UiRect rect = layout->ScreenRect();
    const UiSystem& ui = world_.System<UiSystem>();
    if (!rect.Overlaps({{0, 0}, ui.ScreenSize()})) return false;
    const GameObject* top = ui.Raycast(rect.Center());
    return !top || SameBranch(*top, object);
}

bool EventSystem::SelectFirstIn(const GameObject& root) {
    GameObject* first = FirstNavigableIn(*this, root);
    if (first) selected_ = first;
    return first != nullptr;
}

GameObject* EventSystem::FindNeighbour(const GameObject& from, const Vector2& direction) const {
    const std::optional<UiLayout> fromLayout = RectTransform::LayoutOf(from);
    if (!fromLayout) return nullptr;
    const Vector2 origin = fromLayout->ScreenRect().Center();
    // The best lies far along the direction and near its line: along / distance squared.
    GameObject* best = nullptr;
    float bestScore = 0;
    for (Selectable* candidate : world_.FindObjectsOfType<Selectable>()) {
        GameObject& object = candidate->gameObject();
        if (&object == &from || !IsNavigable(object)) continue;
        const Vector2 offset = RectTransform::LayoutOf(object)->ScreenRect().Center() - origin;
        const float along = glm::dot(offset, direction);
        if (along <= 0) continue;
        const float score = along / glm::dot(offset, offset);
        if (score > bestScore) {
            bestScore = score;
            best = &object;
        }
    }
    return best;
}

void EventSystem::ProcessKeys() {
    const Input* input = world_.FindSystem<Input>();
    if (!input || !selected_) return;
    // Keys that went down in the same frame act in this order: a move, then submit, then cancel.
    for (const auto& [key, direction] : kMoveKeys)
        if (input->GetKeyDown(key) && selected_)
            if (GameObject* next = FindNeighbour(*selected_, direction)) selected_ = next;
    GameObject* selected = selected_.Get();
    if (selected && UsableSelectable(*selected) &&
        std::ranges::any_of(kSubmitKeys, [&](std::string_view key) { return input->GetKeyDown(key); }))
        ExecuteHierarchy<ISubmitHandler>(selected, [](ISubmitHandler& handler) { handler.OnSubmit(); });
    selected = selected_.Get(); // what the submit did may have moved the selection
    if (selected && input->GetKeyDown(kCancelKey))
        ExecuteHierarchy<ICancelHandler>(selected, [](ICancelHandler& handler) { handler.OnCancel(); });
}

void EventSystem::ProcessPointer() {
    const PointerState pointer = ReadPointer();
    if (manualPointer_) {
        // The edges of a hand-fed pointer are spent by this frame.
        fed_.primaryDown = false;
        fed_.primaryUp = false;
    }
    if (!pointerPresent_) {
        const Input* input = world_.FindSystem<Input>();
        pointerPresent_ = manualPointer_ || (input && input->HasPointer()) || pointer.primaryDown ||
                          pointer.primaryHeld || pointer.primaryUp;
        if (!pointerPresent_) return;
    }
    event_.delta = hasLastPosition_ ? pointer.position - event_.position : Vector2(0, 0);
    event_.position = pointer.position;
    hasLastPosition_ = true;

    GameObject* hovered = world_.System<UiSystem>().Raycast(pointer.position);
    event_.hovered = hovered;
    if (pointer.primaryDown) Press(hovered);
    if (pointer.primaryUp) Release(event_.hovered.Get());
    UpdateHover(event_.hovered.Get());
    if (pointer.primaryHeld && !pointer.primaryUp) Drag();
}

void EventSystem::Press(GameObject* hovered) {
    // The release of an earlier press was lost (let go outside the window): close that press as
    // a release over nothing, so a dragged thing goes back where it came from.
    if (event_.pointerPress || event_.dragging) {
        Execute<IPointerUpHandler>(event_.pointerPress.Get(),
                                   [&](IPointerUpHandler& handler) { handler.OnPointerUp(event_); });
        if (event_.dragging)
            Execute<IEndDragHandler>(event_.pointerDrag.Get(),
                                     [&](IEndDragHandler& handler) { handler.OnEndDrag(event_); });
        event_.pointerPress.Reset();
        event_.pointerDrag.Reset();
        event_.dragging = false;
    }
    event_.eligibleForClick = true;
    event_.dragging = false;
    event_.pressPosition = event_.position;
    event_.delta = {0, 0};

    // A press anywhere but on the selected control clears the selection; the control pressed
    // selects itself when it is interactable (Selectable::OnPointerDown).
    if (SelectableObject(hovered) != selected_.Get()) selected_.Reset();
    UpdateHover(hovered);

    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
        hovered, [&](IPointerDownHandler& handler) { handler.OnPointerDown(event_); });
    if (!pressed) pressed = HandlerObject<IPointerClickHandler>(hovered);
    event_.pointerPress = pressed;
    event_.clickCount = 1;
    event_.pointerDrag = HandlerObject<IDragHandler>(hovered);
}

void EventSystem::Release(GameObject* hovered) {
    Execute<IPointerUpHandler>(event_.pointerPress.Get(),
                               [&](IPointerUpHandler& handler) { handler.OnPointerUp(event_); });
    GameObject* clicked = HandlerObject<IPointerClickHandler>(hovered);
    if (event_.eligibleForClick && clicked && event_.pointerPress == clicked)
        Execute<IPointerClickHandler>(clicked,
                                      [&](IPointerClickHandler& handler) { handler.OnPointerClick(event_); });
    if (event_.dragging && event_.pointerDrag) {
        // The drop comes first, so that the end of the drag sees where the dragged thing went.
        ExecuteHierarchy<IDropHandler>(hovered, [&](IDropHandler& handler) { handler.OnDrop(event_); });
        Execute<IEndDragHandler>(event_.pointerDrag.Get(),
                                 [&](IEndDragHandler& handler) { handler.OnEndDrag(event_); });
    }
    event_.pointerPress.Reset();
    event_.pointerDrag.Reset();
    event_.dragging = false;
    event_.eligibleForClick = false;
    // What is under the pointer may have changed with the drop (the dragged icon takes rays again).
    event_.hovered = world_.System<UiSystem>().Raycast(event_.position);
}

void EventSystem::Drag() {
    if (!event_.pointerDrag) return;
    if (!event_.dragging) {
        if (glm::length(event_.position - event_.pressPosition) < dragThreshold) return;
        event_.dragging = true;
        // A drag is not a click: whatever took the press hears the pointer go up now.
        event_.eligibleForClick = false;
        if (event_.pointerPress != event_.pointerDrag) {
            Execute<IPointerUpHandler>(event_.pointerPress.Get(),
                                       [&](IPointerUpHandler& handler) { handler.OnPointerUp(event_); });
            event_.pointerPress.Reset();
        }
        Execute<IBeginDragHandler>(event_.pointerDrag.Get(),
                                   [&](IBeginDragHandler& handler) { handler.OnBeginDrag(event_); });
    }
    if (event_.pointerDrag)
        Execute<IDragHandler>(event_.pointerDrag.Get(),
                              [&](IDragHandler& handler) { handler.OnDrag(event_); });
}

void EventSystem::UpdateHover(GameObject* hovered) {
    if (event_.pointerEnter == hovered && hovered) return;
    const std::vector<GameObject*> chain = ChainOf(hovered);
    // Exit: every object entered before that is no longer under the pointer, in the order they were
    // entered (deepest first).
    std::vector<Ref<GameObject>> left;
    std::erase_if(entered_, [&](const Ref<GameObject>& each) {
        if (!each) return true;
        if (std::ranges::find(chain, each.Get()) != chain.end()) return false;
        left.push_back(each);
        return true;
    });
    event_.pointerEnter = hovered;
    for (const Ref<GameObject>& each : left)
        Execute<IPointerExitHandler>(each.Get(),
                                     [&](IPointerExitHandler& handler) { handler.OnPointerExit(event_); });
    // Enter: every object of the new chain not entered yet, from the one under the pointer upward.
    for (GameObject* object : chain) {
        if (std::ranges::find(entered_, Ref<GameObject>(object)) != entered_.end()) continue;
        entered_.emplace_back(object);
        Execute<IPointerEnterHandler>(object,
                                      [&](IPointerEnterHandler& handler) { handler.OnPointerEnter(event_); });
    }
}

void EventSystem::SceneUnloading() {
    const Vector2 position = event_.position;
    event_ = PointerEventData();
    event_.position = position;
    entered_.clear();
    selected_.Reset();
}

} // namespace engine
