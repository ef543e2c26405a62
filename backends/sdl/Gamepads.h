#pragma once
// Gamepads through SDL's game controller API, pressed into the engine's Input as the gamepad's
// key names (engine/input/KeyNames.h), so the key bindings decide what each does: buttons and
// the d-pad as themselves, each trigger past half way, the left stick's four directions past a
// dead zone. The right stick looks around as holding the secondary mouse button and moving the
// mouse does. Pads are opened as they are plugged in (SDL reports those present at start as
// plugged in too) and let go of everything they held when unplugged.

#include "engine/input/Input.h"

#include <SDL.h>

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace sdl {

class Gamepads {
public:
    Gamepads() = default;
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;
    ~Gamepads();

    // Takes the controller events (device added and removed, buttons, axes); false for others.
    bool HandleEvent(const SDL_Event& event, engine::Input& input);
    // Moves the look of a deflected right stick on by one frame of `seconds`.
    void Frame(double seconds, engine::Input& input);
    int Count() const { return static_cast<int>(pads_.size()); }

    // Every key name a pad can press, for checking against the engine's names.
    static std::vector<std::string_view> KeyNamesGiven();

private:
    // The left stick's four directions and the two triggers, pressed like buttons.
    enum AxisKey { StickUp, StickDown, StickLeft, StickRight, LeftTrigger, RightTrigger, AxisKeyCount };

    struct Pad {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID id = -1;
        std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{};
        std::array<bool, AxisKeyCount> axisKeys{};
        float lookX = 0, lookY = 0; // the right stick, -1 to 1, y up
        bool looking = false;
    };

    Pad* Find(SDL_JoystickID id);
    void Open(int deviceIndex);
    void Close(SDL_JoystickID id, engine::Input& input);
    void Axis(Pad& pad, SDL_GameControllerAxis axis, float value, engine::Input& input);
    static void SetAxisKey(Pad& pad, AxisKey key, bool pressed, engine::Input& input);

    std::vector<Pad> pads_;
};

} // namespace sdl
