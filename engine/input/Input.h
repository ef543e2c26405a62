#pragma once
// Keyboard, mouse and touch state for the frame. Backends queue events at any time; they are
// applied at the start of the next frame (ReadInput), so "went down" and "went up" last exactly one
// frame, and a press and release within one frame shows down in that frame and up in the next.
// A key or button changes at most once a frame: quick taps play out over the following frames in
// the order they came, ending as the last event left it.
// Pointer positions are screen pixels with the origin at the bottom left (y up, as Unity's
// mousePosition); MoveMouse takes the same axes. The axes "Mouse X"/"Mouse Y" are this frame's
// mouse movement in pixels × mouseSensitivity (0.1, as Unity's default). The first touch drives
// mouse button 0 and the pointer; touches also feed the swipe detector.
// Keys go through the player's key bindings (KeyBindings.h) once they are set: a key pressed
// holds the game keys of the actions bound to it, each held while any key bound to it is.

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"
#include "engine/input/KeyBindings.h"
#include "engine/input/SwipeDetector.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

class World;

class Input final : public WorldSystem {
public:
    static constexpr int kMouseButtons = 5; // 0 primary, 1 secondary, 2 middle, 3 and 4 extra
    static constexpr float kDefaultMouseSensitivity = 0.1f;

    explicit Input(World& world);

    // From backends (and scripted tests). Unknown key names and buttons are reported and dropped.
    void PressKey(std::string_view name);
    void ReleaseKey(std::string_view name);
    void PressMouse(int button);
    void ReleaseMouse(int button);
    void MoveMouse(float dx, float dy);
    // Wheel notches this frame (positive away from the user), read as the axis "Mouse ScrollWheel".
    void ScrollWheel(float notches);
    void SetPointer(float x, float y);
    void BeginTouch(int touchId, float x, float y);
    void MoveTouch(int touchId, float x, float y);
    void EndTouch(int touchId, float x, float y);
    // Everything up: for a window that loses focus.
    void ReleaseAll();
    // Keys from now on go through these bindings; keys held now are released.
    void SetBindings(const KeyBindings& bindings);
    const KeyBindings& Bindings() const { return bindings_; }

    bool GetKey(std::string_view name) const;
    bool GetKeyDown(std::string_view name) const;
    bool GetKeyUp(std::string_view name) const;
    bool GetMouseButton(int button) const {
        return ValidButton(button) && buttons_[static_cast<std::size_t>(Slot(button))].held;
    }
    bool GetMouseButtonDown(int button) const {
        return ValidButton(button) && buttons_[static_cast<std::size_t>(Slot(button))].down;
    }
    bool GetMouseButtonUp(int button) const {
        return ValidButton(button) && buttons_[static_cast<std::size_t>(Slot(button))].up;
    }
    // "Mouse X", "Mouse Y" or "Mouse ScrollWheel"; any other name is reported once and reads 0.
    float GetAxis(std::string_view name) const;
    Vector2 MousePosition() const { return pointer_; }
    // Whether a pointer has been placed on the screen yet (a mouse over the window, a touch);
    // until then MousePosition is only the corner it starts at.
    bool HasPointer() const { return hasPointer_; }
    // While text is typed (a note's words), keys read as up for the game and its menus: only
    // PhysicalKeyDown sees them, so typing "m" closes no map.
    void SetTextEntry(bool typing) { textEntry_ = typing; }
    bool TextEntry() const { return textEntry_; }
    // The first key the player pressed this frame as itself, before the bindings turn it into
    // actions (for choosing a key to bind); none when no key went down.
    std::optional<std::string_view> PhysicalKeyDown() const;
    // Any key or mouse button held / gone down in this frame.
    bool AnyKey() const;
    bool AnyKeyDown() const;

    float mouseSensitivity = kDefaultMouseSensitivity;
    SwipeDetector& Swipes() { return swipes_; }
    const SwipeDetector& Swipes() const { return swipes_; }

    void ReadInput() override;

private:
    struct ButtonState {
        bool held = false, down = false, up = false;
    };
    enum class EventKind : std::uint8_t {
        Press,
        Release,
        Move,
        Scroll,
        Pointer,
        TouchBegin,
        TouchMove,
        TouchEnd,
        ReleaseAll
    };
    struct Event {
        EventKind kind;
        int code = 0; // key slot, mouse slot, or touch id
        Vector2 value{0, 0};
    };

    static bool ValidButton(int button) { return button >= 0 && button < kMouseButtons; }
    // Keys take the first slots, mouse buttons follow.
    int Slot(int button) const { return keyCount_ + button; }
    const ButtonState* KeyState(std::string_view name) const;
    void Apply(const Event& event, std::vector<Event>& nextFrame);
    void ReportUnknown(std::string_view what, std::string_view name) const;
    // Queues the changes of the game keys that a key going down or up makes.
    void RouteKey(int keyIndex, bool press);

    World& world_;
    int keyCount_;
    std::vector<ButtonState> buttons_; // keys, then mouse buttons
    std::vector<Event> queue_;
    KeyBindings bindings_;
    std::vector<std::vector<int>> routes_; // by key index, the game keys it holds; empty: itself
    std::vector<char> keysDown_;           // by key index, as the backends pressed them
    std::vector<int> physicalPresses_;     // keys pressed since the frame began, for the next one
    std::vector<int> physicalDown_;        // keys that went down this frame, as pressed
    bool textEntry_ = false;
    std::vector<int> gameKeyHolders_;      // by key index, how many pressed keys hold that game key
    Vector2 pointer_{0, 0};
    bool hasPointer_ = false;
    Vector2 frameMouseDelta_{0, 0};
    float frameScroll_ = 0;
    Vector2 pendingMouseDelta_{0, 0};
    std::optional<int> primaryTouch_; // the touch driving mouse button 0; any int is a valid id
    SwipeDetector swipes_;
    mutable std::unordered_set<std::string> reported_;
};

} // namespace engine
