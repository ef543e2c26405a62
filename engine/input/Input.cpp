/*
 * Turns queued keyboard, mouse and touch events into button and pointer state that holds still for
 * a frame. The event calls only append to a queue; ReadInput clears the previous frame's edges and
 * passes the queue in order through Apply, which changes state or defers an event to the next
 * frame. Keys and mouse buttons share one slot array and so one set of press and release rules.
 * Key events first go through RouteKey, so once bindings are set the queries by name read game
 * keys, not physical ones.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/KeyNames.h"

#include <algorithm>
#include <utility>

namespace engine {

// keyCount_ has to stay declared before buttons_, since members initialise in declaration order
// and the array size comes from it. With 100 key names, keys would take slots 0 to 99 and mouse
// buttons 100 to 104.
Input::Input(World& world)
    : world_(world), keyCount_(static_cast<int>(KeyNames().size())),
      buttons_(static_cast<std::size_t>(keyCount_ + kMouseButtons)) {}

void Input::ReportUnknown(std::string_view what, std::string_view name) const {
    // emplace succeeds only for a new entry, so a bad name polled every frame is logged once.
    if (reported_.emplace(fmt::format("{}:{}", what, name)).second)
        Log::Errorf("Input: unknown {} \"{}\" (key names are lower-case, as \"left shift\")", what, name);
}

// ---- events -------------------------------------------------------------------------------------

void Input::PressKey(std::string_view name) {
    if (auto index = KeyIndex(name))
        RouteKey(*index, true);
    else
        ReportUnknown("key", name);
}

void Input::ReleaseKey(std::string_view name) {
    if (auto index = KeyIndex(name))
        RouteKey(*index, false);
    else
        ReportUnknown("key", name);
}

void Input::RouteKey(int keyIndex, bool press) {
    const EventKind kind = press ? EventKind::Press : EventKind::Release;
    // Recorded before any routing, so PhysicalKeyDown also sees a key that routes to nothing or
    // whose game key is already held.
    if (press) physicalPresses_.push_back(keyIndex);
    if (routes_.empty()) {
        queue_.push_back({kind, keyIndex});
        return;
    }
    const auto key = static_cast<std::size_t>(keyIndex);
    if ((keysDown_[key] != 0) == press) return; // a second press without a release holds nothing more
    keysDown_[key] = press ? 1 : 0;
    for (const int gameKey : routes_[key]) {
        // Counts the pressed keys behind a game key and queues an event only when the count leaves
        // or reaches zero. With two keys bound to it, pressing both counts 1, 2 and queues one
        // Press; letting one go leaves 1 and queues nothing, and the other reaches 0 and queues
        // the Release.
        int& holders = gameKeyHolders_[static_cast<std::size_t>(gameKey)];
        holders += press ? 1 : -1;
        if (holders == (press ? 1 : 0)) queue_.push_back({kind, gameKey});
    }
}

std::optional<std::string_view> Input::PhysicalKeyDown() const {
    if (physicalDown_.empty()) return std::nullopt;
    return KeyNames()[static_cast<std::size_t>(physicalDown_.front())];
}

void Input::SetBindings(const KeyBindings& bindings) {
    // Queued ahead of any press made under the new routes, so a game key held through an old
    // binding does not stay down.
    ReleaseAll();
    bindings_ = bindings;
    routes_.clear();
    for (int key = 0; key < keyCount_; ++key)
        routes_.push_back(bindings_.GameKeysOf(key));
    // Starting from zero makes RouteKey ignore the later release of a key held across the change,
    // which would otherwise push a holder count below zero.
    keysDown_.assign(static_cast<std::size_t>(keyCount_), char{0});
    gameKeyHolders_.assign(static_cast<std::size_t>(keyCount_), 0);
}

void Input::PressMouse(int button) {
    if (ValidButton(button))
        queue_.push_back({EventKind::Press, Slot(button)});
    else
        ReportUnknown("mouse button", std::to_string(button));
}

void Input::ReleaseMouse(int button) {
    if (ValidButton(button))
        queue_.push_back({EventKind::Release, Slot(button)});
    else
        ReportUnknown("mouse button", std::to_string(button));
}

void Input::MoveMouse(float dx, float dy) {
    queue_.push_back({EventKind::Move, 0, {dx, dy}});
}
void Input::ScrollWheel(float notches) {
    queue_.push_back({EventKind::Scroll, 0, {0, notches}});
}
void Input::SetPointer(float x, float y) {
    queue_.push_back({EventKind::Pointer, 0, {x, y}});
}
void Input::BeginTouch(int touchId, float x, float y) {
    queue_.push_back({EventKind::TouchBegin, touchId, {x, y}});
}
void Input::MoveTouch(int touchId, float x, float y) {
    queue_.push_back({EventKind::TouchMove, touchId, {x, y}});
}
void Input::EndTouch(int touchId, float x, float y) {
    queue_.push_back({EventKind::TouchEnd, touchId, {x, y}});
}
void Input::ReleaseAll() {
    queue_.push_back({EventKind::ReleaseAll});
    std::ranges::fill(keysDown_, char{0});
    std::ranges::fill(gameKeyHolders_, 0);
}

void Input::ReadInput() {
    for (ButtonState& state : buttons_)
        state.down = state.up = false;
    frameMouseDelta_ = {0, 0};
    frameScroll_ = 0;
    physicalDown_ = std::exchange(physicalPresses_, {});
    swipes_.BeginFrame();
    // The queue is taken out before the loop, so events queued during it land in the emptied
    // queue_ and not in the list being walked.
    std::vector<Event> events = std::move(queue_);
    queue_.clear();
    std::vector<Event> nextFrame;
    for (const Event& event : events)
        Apply(event, nextFrame);
    // Events queued by handlers during this pass wait for the next frame too.
    nextFrame.insert(nextFrame.end(), queue_.begin(), queue_.end());
    queue_ = std::move(nextFrame);
}

void Input::Apply(const Event& event, std::vector<Event>& nextFrame) {
    // Once a button has an event waiting for the next frame, its later events wait behind it, and
    // a second change in one frame waits too, so taps are neither lost nor reordered.
    auto waiting = [&](int slot) {
        // Only press and release below add to nextFrame, so code is a slot there and not a touch
        // id.
        return std::ranges::any_of(nextFrame, [slot](const Event& later) { return later.code == slot; });
    };
    auto press = [&](int slot) {
        ButtonState& state = buttons_[static_cast<std::size_t>(slot)];
        // Take press, release, press in one frame on a key that was up. The first press sets down,
        // the release is deferred because of it, and the second press waits behind the release.
        // The next frame shows up, which defers that press once more, so it goes down in the third
        // frame.
        if (waiting(slot) || state.up) {
            nextFrame.push_back({EventKind::Press, slot});
            return;
        }
        if (state.held) return;
        state.held = state.down = true;
    };
    auto release = [&](int slot) {
        ButtonState& state = buttons_[static_cast<std::size_t>(slot)];
        if (waiting(slot) || state.down) {
            // Pressed in this frame (seen down now) or behind a waiting event: up in a later frame.
            nextFrame.push_back({EventKind::Release, slot});
            return;
        }
        if (!state.held) return;
        state.held = false;
        state.up = true;
    };
    const double now = world_.Time().realTime;
    switch (event.kind) {
    case EventKind::Press:
        press(event.code);
        break;
    case EventKind::Release:
        release(event.code);
        break;
    case EventKind::Move:
        frameMouseDelta_ += event.value;
        break;
    case EventKind::Scroll:
        frameScroll_ += event.value.y;
        break;
    case EventKind::Pointer:
        pointer_ = event.value;
        hasPointer_ = true;
        break;
    case EventKind::TouchBegin:
        if (primaryTouch_) break; // further fingers are ignored
        primaryTouch_ = event.code;
        pointer_ = event.value;
        hasPointer_ = true;
        press(Slot(0));
        swipes_.TouchBegan(event.value, now);
        break;
    case EventKind::TouchMove:
        if (event.code == primaryTouch_) pointer_ = event.value;
        break;
    case EventKind::TouchEnd:
        if (event.code != primaryTouch_) break;
        primaryTouch_.reset();
        pointer_ = event.value;
        release(Slot(0));
        swipes_.TouchEnded(event.value, now);
        break;
    case EventKind::ReleaseAll:
        // Slots that are not held are left alone, while a button that went down in this frame has
        // its release deferred, so the press is still seen.
        for (int slot = 0; slot < static_cast<int>(buttons_.size()); ++slot)
            release(slot);
        primaryTouch_.reset();
        break;
    }
}

// ---- queries ------------------------------------------------------------------------------------

const Input::ButtonState* Input::KeyState(std::string_view name) const {
    if (auto index = KeyIndex(name)) return &buttons_[static_cast<std::size_t>(*index)];
    ReportUnknown("key", name);
    return nullptr;
}

bool Input::GetKey(std::string_view name) const {
    const ButtonState* state = textEntry_ ? nullptr : KeyState(name);
    return state && state->held;
}

bool Input::GetKeyDown(std::string_view name) const {
    const ButtonState* state = textEntry_ ? nullptr : KeyState(name);
    return state && state->down;
}

bool Input::GetKeyUp(std::string_view name) const {
    const ButtonState* state = textEntry_ ? nullptr : KeyState(name);
    return state && state->up;
}

float Input::GetAxis(std::string_view name) const {
    // Moves of 12 and 8 pixels in one frame at sensitivity 0.1 read as 2; the wheel below is not
    // scaled.
    if (name == "Mouse X") return frameMouseDelta_.x * mouseSensitivity;
    if (name == "Mouse Y") return frameMouseDelta_.y * mouseSensitivity;
    if (name == "Mouse ScrollWheel") return frameScroll_;
    ReportUnknown("axis", name);
    return 0;
}

bool Input::AnyKey() const {
    return std::ranges::any_of(buttons_, [](const ButtonState& state) { return state.held; });
}

bool Input::AnyKeyDown() const {
    return std::ranges::any_of(buttons_, [](const ButtonState& state) { return state.down; });
}

} // namespace engine
