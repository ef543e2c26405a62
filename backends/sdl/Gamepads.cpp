/*
 * Turns SDL's controller events into key and mouse input for the engine. HandleEvent finds the pad
 * by its instance id and passes on presses and releases, while the right stick's position is only
 * stored there and turned into mouse movement by Frame, which has to run once per frame. Each Pad
 * remembers what it holds down, so Input hears of changes only and Close can release whatever is
 * still held.
 */
#include "backends/sdl/Gamepads.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace sdl {
namespace {

constexpr float kPressAt = 0.5f;    // a stick direction or trigger goes down past this
constexpr float kReleaseAt = 0.35f; // and up again below this, so one resting near the edge does not chatter
// Compared with the stick's distance from the centre, not with each axis alone.
constexpr float kLookDeadZone = 0.2f;
// Frame multiplies this by the frame's seconds: at full tilt a frame of 1/60 second moves the
// mouse about 6.7 pixels.
constexpr float kLookPixelsPerSecond = 400; // mouse movement the right stick makes at full tilt

// Indexed by SDL's button number. A button left without a name holds an empty view, which the rest
// of the code takes to mean that it presses nothing.
constexpr std::array<std::string_view, SDL_CONTROLLER_BUTTON_MAX> ButtonNames() {
    std::array<std::string_view, SDL_CONTROLLER_BUTTON_MAX> names{};
    names[SDL_CONTROLLER_BUTTON_A] = "pad a";
    names[SDL_CONTROLLER_BUTTON_B] = "pad b";
    names[SDL_CONTROLLER_BUTTON_X] = "pad x";
    names[SDL_CONTROLLER_BUTTON_Y] = "pad y";
    names[SDL_CONTROLLER_BUTTON_BACK] = "pad back";
    names[SDL_CONTROLLER_BUTTON_GUIDE] = "pad guide";
    names[SDL_CONTROLLER_BUTTON_START] = "pad start";
    names[SDL_CONTROLLER_BUTTON_LEFTSTICK] = "pad left stick";
    names[SDL_CONTROLLER_BUTTON_RIGHTSTICK] = "pad right stick";
    names[SDL_CONTROLLER_BUTTON_LEFTSHOULDER] = "pad left shoulder";
    names[SDL_CONTROLLER_BUTTON_RIGHTSHOULDER] = "pad right shoulder";
    names[SDL_CONTROLLER_BUTTON_DPAD_UP] = "pad up";
    names[SDL_CONTROLLER_BUTTON_DPAD_DOWN] = "pad down";
    names[SDL_CONTROLLER_BUTTON_DPAD_LEFT] = "pad left";
    names[SDL_CONTROLLER_BUTTON_DPAD_RIGHT] = "pad right";
    return names; // the paddles, the touchpad and the share button are left unnamed
}
constexpr std::array kButtonNames = ButtonNames();
// In the order of the AxisKey enum, whose values index this array; change the two together.
constexpr std::array<std::string_view, 6> kAxisKeyNames = {"left stick up",    "left stick down",
                                                           "left stick left",  "left stick right",
                                                           "pad left trigger", "pad right trigger"};

float AxisValue(Sint16 raw) {
    // The raw range is lopsided: -32768 divided by 32767 falls just below -1, and the clamp brings
    // it back.
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

// Down past kPressAt, up below kReleaseAt, else as it was.
bool Pressed(bool was, float amount) {
    // A key pressed at 0.55 stays down at 0.4 and comes up at 0.3; on the way back 0.4 is not
    // enough to press it again.
    return was ? amount >= kReleaseAt : amount > kPressAt;
}

} // namespace

Gamepads::~Gamepads() {
    for (const Pad& pad : pads_)
        SDL_GameControllerClose(pad.controller);
}

// Fifteen named buttons and six axis keys, 21 names in all. The views point at string literals and
// stay valid.
std::vector<std::string_view> Gamepads::KeyNamesGiven() {
    std::vector<std::string_view> names;
    for (const std::string_view name : kButtonNames)
        if (!name.empty()) names.push_back(name);
    names.insert(names.end(), kAxisKeyNames.begin(), kAxisKeyNames.end());
    return names;
}

// Null when no open pad has this id. The pointer goes into pads_, so it must not be kept across an
// Open or Close, which may move the elements.
Gamepads::Pad* Gamepads::Find(SDL_JoystickID id) {
    const auto found = std::ranges::find(pads_, id, &Pad::id);
    return found == pads_.end() ? nullptr : &*found;
}

// Takes a device index, which the added event carries; the other events carry the instance id, so
// that is what gets stored.
void Gamepads::Open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        engine::Log::Warningf("A gamepad could not be opened: {}", SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (Find(id)) { // already open: SDL reports pads present at start-up once more
        // SDL counts the opens of a controller, so this gives back only the second one and the pad
        // in the list stays usable.
        SDL_GameControllerClose(controller);
        return;
    }
    pads_.push_back({controller, id});
    const char* name = SDL_GameControllerName(controller);
    engine::Log::Infof("Gamepad connected: {}", name ? name : "(no name)");
}

// Releases everything held before forgetting the pad, as no release events can be matched to it
// afterwards and its keys would stay down.
void Gamepads::Close(SDL_JoystickID id, engine::Input& input) {
    Pad* pad = Find(id);
    if (!pad) return;
    for (std::size_t button = 0; button < kButtonNames.size(); ++button)
        if (pad->buttons[button] && !kButtonNames[button].empty()) input.ReleaseKey(kButtonNames[button]);
    // SetAxisKey does nothing for a key that is already up, so all can be passed through it.
    for (int key = 0; key < AxisKeyCount; ++key)
        SetAxisKey(*pad, static_cast<AxisKey>(key), false, input);
    if (pad->looking) input.ReleaseMouse(1);
    SDL_GameControllerClose(pad->controller);
    // The pointer's distance from the start of the vector is the element's index. Nothing may use
    // pad after this.
    pads_.erase(pads_.begin() + (pad - pads_.data()));
    engine::Log::Info("Gamepad disconnected");
}

void Gamepads::SetAxisKey(Pad& pad, AxisKey key, bool pressed, engine::Input& input) {
    bool& held = pad.axisKeys[static_cast<std::size_t>(key)];
    if (held == pressed) return;
    held = pressed;
    const std::string_view name = kAxisKeyNames[static_cast<std::size_t>(key)];
    pressed ? input.PressKey(name) : input.ReleaseKey(name);
}

// Both directions of a stick axis are updated on each event: at -0.8 left gets 0.8 and is pressed,
// while right gets -0.8 and is released.
void Gamepads::Axis(Pad& pad, SDL_GameControllerAxis axis, float value, engine::Input& input) {
    auto pair = [&](AxisKey negative, AxisKey positive) {
        SetAxisKey(pad, negative, Pressed(pad.axisKeys[negative], -value), input);
        SetAxisKey(pad, positive, Pressed(pad.axisKeys[positive], value), input);
    };
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        pair(StickLeft, StickRight);
        break;
    case SDL_CONTROLLER_AXIS_LEFTY: // SDL's y grows downward
        pair(StickUp, StickDown);
        break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        SetAxisKey(pad, LeftTrigger, Pressed(pad.axisKeys[LeftTrigger], value), input);
        break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        SetAxisKey(pad, RightTrigger, Pressed(pad.axisKeys[RightTrigger], value), input);
        break;
    case SDL_CONTROLLER_AXIS_RIGHTX:
        // Only stored: a stick held still sends no more events, so Frame has to keep the look
        // moving.
        pad.lookX = value;
        break;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        pad.lookY = -value;
        break;
    default:
        break;
    }
}

bool Gamepads::HandleEvent(const SDL_Event& event, engine::Input& input) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        Open(event.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        Close(event.cdevice.which, input);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        Pad* pad = Find(event.cbutton.which);
        if (!pad || event.cbutton.button >= kButtonNames.size()) return true;
        const std::string_view name = kButtonNames[event.cbutton.button];
        const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
        // A repeated state is dropped here, so Input gets one press and one release for each hold.
        if (name.empty() || pad->buttons[event.cbutton.button] == down) return true;
        pad->buttons[event.cbutton.button] = down;
        down ? input.PressKey(name) : input.ReleaseKey(name);
        return true;
    }
    case SDL_CONTROLLERAXISMOTION:
        if (Pad* pad = Find(event.caxis.which))
            Axis(*pad, static_cast<SDL_GameControllerAxis>(event.caxis.axis), AxisValue(event.caxis.value),
                 input);
        return true;
    default:
        return false;
    }
}

void Gamepads::Frame(double seconds, engine::Input& input) {
    for (Pad& pad : pads_) {
        // Tilts of 0.15 on both axes count as deflected, since together they reach about 0.21.
        const bool deflected = std::hypot(pad.lookX, pad.lookY) > kLookDeadZone;
        if (deflected != pad.looking) {
            // The button goes down before the first movement and comes up once when the stick
            // returns, so the movement falls within one hold.
            pad.looking = deflected;
            deflected ? input.PressMouse(1) : input.ReleaseMouse(1);
        }
        if (!deflected) continue;
        const float pixels = kLookPixelsPerSecond * static_cast<float>(seconds);
        input.MoveMouse(pad.lookX * pixels, pad.lookY * pixels);
    }
}

} // namespace sdl
