/*
 * Runs the game in an SDL window, from start-up to shutdown. RunWindow brings up SDL, then the GL
 * context, then the renderer, whose set-up needs that context, and hands the frames to a
 * WindowLoop. Frames either follow the real clock until the window is closed or are stepped by a
 * script. In both cases a frame pumps events into the engine's Input, steps the world, reads out
 * requested pictures, swaps and sleeps off the rest of its time. The world outlives the window, so
 * what it holds of the console and SDL's sound is taken out before they go.
 */
#include "backends/sdl/WindowRunner.h"

#include "backends/sdl/CursorImage.h"
#include "backends/sdl/DevConsole.h"
#include "backends/sdl/Gamepads.h"
#include "backends/sdl/GlRenderer.h"
#include "backends/sdl/Screenshot.h"
#include "backends/sdl/SdlAudioBackend.h"
#include "backends/sdl/SdlKeys.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Result.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/runner/ScriptRunner.h"
#include "engine/services/AssetFolder.h"
#include "engine/services/DeveloperConsole.h"
#include "engine/services/Device.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fmt/format.h>
#include <istream>
#include <optional>
#include <thread>
#include <vector>


namespace sdl {
namespace {

constexpr double kLongestFrame = 0.25;            // a stall (a dragged window) does not become one huge step
constexpr double kUncappedFramesPerSecond = 1000; // with vsync off the loop still yields now and then

using Clock = std::chrono::steady_clock;

// The steady clock cannot be set back, so a change of the system time does not show in the frame
// timing.
double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The SDL window and its GL context.
struct GlWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Which of the two context kinds Open got; RunWindow passes it to GlProgram before the
    // renderer starts.
    bool desktopGl = false;
    bool offscreen = false;

    // The context goes first, while the window it was made for still exists. The checks cover an
    // Open that stopped half way.
    ~GlWindow() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
    }

    // Asks for an ES 3.0 context first and a desktop 3.3 core context second, and stops at the
    // first one granted. SDL also makes a new context current, so GL calls can follow at once.
    // When both are refused, a window made on the way is left to the destructor.
    engine::Result<void> Open(const WindowOptions& options) {
        const char* driver = SDL_GetCurrentVideoDriver();
        // SDL gives a null name when no video driver is running, and a string_view must not be
        // built from null.
        offscreen = driver && std::string_view(driver) == "offscreen";
        std::string refused; // why the last context kind was refused
        for (const bool desktop : {false, true}) {
            // SDL keeps attributes between calls, so the second try starts from the defaults and
            // not from the first one's settings.
            SDL_GL_ResetAttributes();
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                                desktop ? SDL_GL_CONTEXT_PROFILE_CORE : SDL_GL_CONTEXT_PROFILE_ES);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, desktop ? 3 : 0);
            SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
            // The window is made on the first pass and kept for the second, which asks for another
            // context on it.
            if (!window) {
                window = SDL_CreateWindow(
                    "Draskmere", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                    options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
                if (!window) return engine::Fail(fmt::format("no window: {}", SDL_GetError()));
            }
            context = SDL_GL_CreateContext(window);
            if (context) {
                desktopGl = desktop;
                return {};
            }
            refused = fmt::format("no OpenGL {} context: {}", desktop ? "3.3" : "ES 3.0", SDL_GetError());
        }
        return engine::Fail(refused);
    }

    // In pixels, which on a high-DPI display can outnumber the units of SDL_GetWindowSize and the
    // mouse events.
    void DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window, &width, &height); }
};

// SDL names a finger by a 64-bit id, unique only on its touch device; the engine takes small ints.
// Each finger that comes down gets the lowest free index and keeps it until it lifts.
class FingerIndices {
public:
    // If A and B come down they get 0 and 1; when A lifts, the next finger C gets 0 while B stays
    // 1. A second touch-down of a known finger returns the index it already has.
    int Begin(SDL_TouchID device, SDL_FingerID finger) {
        if (const std::optional<int> known = Find(device, finger)) return *known;
        // An empty optional equals an empty slot, so this finds the lowest free one. When none is
        // free the list grows at its end, and the iterator is taken anew from insert because
        // growing may move the storage.
        auto free = std::ranges::find(fingers_, std::optional<Finger>());
        if (free == fingers_.end()) free = fingers_.insert(free, std::nullopt);
        *free = Finger{device, finger};
        return static_cast<int>(free - fingers_.begin());
    }
    // Fingers that came down while the game was not listening are unknown.
    std::optional<int> Find(SDL_TouchID device, SDL_FingerID finger) const {
        const auto found = std::ranges::find(fingers_, std::optional<Finger>(Finger{device, finger}));
        if (found == fingers_.end()) return std::nullopt;
        return static_cast<int>(found - fingers_.begin());
    }
    // The slot is emptied, not erased: erasing would shift the fingers behind it to other indices
    // in the middle of their touches. The old index is returned so the caller can still report the
    // lift.
    std::optional<int> End(SDL_TouchID device, SDL_FingerID finger) {
        const std::optional<int> index = Find(device, finger);
        if (index) fingers_[static_cast<std::size_t>(*index)].reset();
        return index;
    }

private:
    struct Finger {
        SDL_TouchID device;
        SDL_FingerID finger;
        bool operator==(const Finger&) const = default;
    };
    // A finger's position in this list is the index the engine sees; an empty entry is free for
    // the next finger.
    std::vector<std::optional<Finger>> fingers_;
};

// Drives the frames, for play and for scripts alike. It keeps references to the world, window,
// renderer and console, which must outlive it, and the constructor needs a current GL context to
// set the swap interval. Two clocks run side by side: lastFrame_ tells how far to step the world,
// frameStart_ how long to sleep.
class WindowLoop {
public:
    WindowLoop(engine::World& world, GlWindow& window, GlRenderer& renderer, DevConsole& console, bool vsync,
               const std::filesystem::path& assets)
        : world_(world), window_(window), renderer_(renderer), console_(console), cursor_(assets) {
        // SDL answers 0 when the interval was accepted. The result decides the log line alone; the
        // cap below applies either way.
        const bool swapWaits = vsync && SDL_GL_SetSwapInterval(1) == 0;
        if (!vsync) SDL_GL_SetSwapInterval(0);
        // Offscreen and virtual displays do not wait on swaps, so the loop paces itself as well.
        SDL_DisplayMode mode;
        // SDL reports a rate of 0 when it does not know it; 60 stands in for that and for a failed
        // query.
        const int refresh =
            SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
        framesPerSecondCap_ = vsync ? static_cast<double>(refresh) : kUncappedFramesPerSecond;
        if (vsync && !swapWaits)
            engine::Log::Info("Vsync is not available; the frame rate is capped instead");
        UpdateScreenSize();
        world_.System<engine::Device>().SetGivesPictures(true);
        // Restarted here so that the constructor's own work does not count towards the first step.
        lastFrame_ = Clock::now();
    }

    bool QuitRequested() const { return quit_; }

    // One frame: events, a world step of `seconds` (drawn in its render phase), the swap, pacing.
    // Scripted frames leave the game's input to the script.
    void Frame(double seconds, bool gameInput) {
        // Input comes before the step so that the world sees it in the same frame. Pictures are
        // taken between the step and the swap, because after a swap the contents of the back
        // buffer are undefined.
        PumpEvents(gameInput);
        if (gameInput) gamepads_.Frame(seconds, world_.System<engine::Input>());
        world_.Step(seconds);
        cursor_.Follow(world_.System<engine::Device>());
        TakeRequestedScreenshots();
        Present();
        Pace();
    }

    // The real time since the previous frame began, for interactive frames.
    double TakeRealDelta() {
        const Clock::time_point now = Clock::now();
        const double delta = std::chrono::duration<double>(now - lastFrame_).count();
        lastFrame_ = now;
        // A stall of 2 seconds steps the world by 0.25. The other 1.75 are dropped and not caught
        // up later, since lastFrame_ has already moved on.
        return std::min(delta, kLongestFrame);
    }

    // The picture of the auto-map: what the camera on the object tagged "MapCamera" (or below it)
    // draws into its texture.
    bool MapShot(const std::string& file, std::string& error) {
        const engine::GameObject* rig = world_.FindWithTag("MapCamera");
        const engine::Camera* camera = rig ? rig->GetComponentInChildren<engine::Camera>() : nullptr;
        if (!camera || camera->targetTexture.empty()) {
            error = "there is no map camera drawing into a texture (an object tagged \"MapCamera\")";
            return false;
        }
        // The map is in a texture of its own, which a swap does not touch, so unlike in Screenshot
        // no Redraw is called first.
        return renderer_.SaveRenderTargetPng(camera->targetTexture, file, error);
    }

    // Script commands run between frames, when the last picture has been swapped away, so the
    // scene is drawn again before its pixels are read.
    bool Screenshot(const std::string& file, std::string& error) {
        renderer_.Redraw();
        int width = 0, height = 0;
        window_.DrawableSize(width, height);
        return SaveFramebufferPng(file, width, height, error);
    }

private:
    // Screenshots the game asked for of the frame just drawn.
    void TakeRequestedScreenshots() {
        for (const engine::FramePictureRequest& request :
             world_.System<engine::Device>().TakeFramePictureRequests()) {
            int width = 0, height = 0;
            window_.DrawableSize(width, height);
            const engine::FramePicture picture =
                ReadFramebufferPicture(width, height, request.width, request.height);
            // A picture without width means there is nothing to hand over; such a request gets no
            // call.
            if (request.done && picture.width > 0) request.done(picture);
        }
        for (const std::string& file : world_.System<engine::Device>().TakeScreenshotRequests()) {
            int width = 0, height = 0;
            window_.DrawableSize(width, height);
            std::string error;
            if (SaveFramebufferPng(file, width, height, error))
                engine::Log::Infof("Screenshot saved to {}", file);
            else
                engine::Log::Errorf("The screenshot {} was not saved: {}", file, error);
        }
    }

    // Has to run after a change of the window's size, because the pointer conversion and the
    // renderer both work from the numbers set here.
    void UpdateScreenSize() {
        int width = 0, height = 0;
        window_.DrawableSize(width, height);
        int windowWidth = 0, windowHeight = 0;
        SDL_GetWindowSize(window_.window, &windowWidth, &windowHeight);
        // A drawable 2560 pixels wide behind a window 1280 units wide gives 2. A window width of 0
        // gives 1 instead of a division by zero. The same factor serves for both axes.
        pixelScale_ = windowWidth > 0 ? static_cast<float>(width) / static_cast<float>(windowWidth) : 1.0f;
        screenHeight_ = static_cast<float>(height);
        renderer_.SetScreenSize(width, height);
    }

    // Turns SDL's window units, with y growing downwards, into pixels with y growing upwards. With
    // a scale of 2 and a height of 1440, the point (100, 50) becomes (200, 1340).
    engine::Vector2 ToScreen(float x, float y) const {
        return {x * pixelScale_, screenHeight_ - y * pixelScale_};
    }

    // Empties SDL's event queue. Without gameInput the keys, mouse, touches and pad buttons are
    // dropped, but closing, resizing, fullscreen, the console and the plugging of pads still work.
    void PumpEvents(bool gameInput) {
        engine::Input& input = world_.System<engine::Input>();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
            case SDL_QUIT:
                // This just sets a flag: the current frame runs to its end and the callers of
                // Frame look at the flag afterwards.
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
                // The key releases that follow go to another window, so without this the held keys
                // would stay down in the game.
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.ReleaseAll();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
            case SDL_TEXTINPUT: {
                // Tested before the console, so Alt+Enter works while it is open too. Key repeats
                // are swallowed without toggling, or holding the keys would flip the window back
                // and forth.
                if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_RETURN &&
                    (event.key.keysym.mod & KMOD_ALT)) {
                    if (!event.key.repeat) ToggleFullscreen();
                    break;
                }
                // HandleEvent may itself open or close the console, so the state before it is
                // needed to recognise an opening.
                const bool wasOpen = console_.IsOpen();
                if (console_.HandleEvent(event)) {
                    if (!wasOpen && console_.IsOpen()) input.ReleaseAll(); // keys held now would stick
                    break;
                }
                // Text events matter to the console alone, and repeats are left out so that one
                // physical press is one PressKey.
                if (!gameInput || event.type == SDL_TEXTINPUT || event.key.repeat) break;
                const std::string_view name = KeyName(event.key.keysym.sym);
                if (name.empty()) break;
                if (event.type == SDL_KEYDOWN)
                    input.PressKey(name);
                else
                    input.ReleaseKey(name);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Mouse events that SDL makes up from touches are skipped, since the finger cases
                // below already report them.
                if (!gameInput || event.button.which == SDL_TOUCH_MOUSEID) break;
                // SDL counts middle before right, the engine right before middle. Whatever is not
                // one of the four named buttons becomes 4.
                const int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                                   : event.button.button == SDL_BUTTON_RIGHT  ? 1
                                   : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                   : event.button.button == SDL_BUTTON_X1     ? 3
                                                                              : 4;
                const engine::Vector2 at =
                    ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
                // The pointer moves first, so that the press happens at the place of the click and
                // not at the last known motion.
                input.SetPointer(at.x, at.y);
                if (event.type == SDL_MOUSEBUTTONDOWN)
                    input.PressMouse(button);
                else
                    input.ReleaseMouse(button);
                break;
            }
            case SDL_MOUSEMOTION: {
                if (!gameInput || event.motion.which == SDL_TOUCH_MOUSEID) break;
                const engine::Vector2 at =
                    ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
                input.SetPointer(at.x, at.y);
                // A difference needs the scale and the flipped sign but not the screen height:
                // with a scale of 2, a yrel of 3 becomes -6.
                input.MoveMouse(static_cast<float>(event.motion.xrel) * pixelScale_,
                                -static_cast<float>(event.motion.yrel) * pixelScale_);
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (!gameInput || event.wheel.which == SDL_TOUCH_MOUSEID) break;
                const float notches = static_cast<float>(event.wheel.y);
                // With a flipped wheel direction SDL reports the opposite sign, which is turned
                // back here.
                input.ScrollWheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (!gameInput) break;
                // SDL gives finger positions as fractions of the window, from the top left. On a
                // drawable of 1920 by 1080, (0.25, 0.25) becomes (480, 810). The pixel scale is
                // not applied, as the drawable size already contains it.
                const float width = screenHeight_ > 0 ? static_cast<float>(TouchWidth()) : 0;
                const engine::Vector2 at{event.tfinger.x * width, (1 - event.tfinger.y) * screenHeight_};
                const SDL_TouchID device = event.tfinger.touchId;
                const SDL_FingerID finger = event.tfinger.fingerId;
                if (event.type == SDL_FINGERDOWN)
                    input.BeginTouch(fingers_.Begin(device, finger), at.x, at.y);
                else if (event.type == SDL_FINGERMOTION) {
                    if (const std::optional<int> id = fingers_.Find(device, finger))
                        input.MoveTouch(*id, at.x, at.y);
                } else if (const std::optional<int> id = fingers_.End(device, finger))
                    input.EndTouch(*id, at.x, at.y);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_CONTROLLERDEVICEREMOVED:
                // Passed on in scripted frames too, so that the set of connected pads stays
                // current; other pad events need gameInput.
                gamepads_.HandleEvent(event, input);
                break;
            default:
                if (gameInput) gamepads_.HandleEvent(event, input);
                break;
            }
        }
    }

    int TouchWidth() const {
        int width = 0, height = 0;
        window_.DrawableSize(width, height);
        return width;
    }

    void ToggleFullscreen() {
        // The desktop flag includes the bit of plain fullscreen, so this is true for either kind.
        const bool fullscreen = (SDL_GetWindowFlags(window_.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_.window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        UpdateScreenSize();
    }

    void Present() {
        SDL_GL_SwapWindow(window_.window);
        // Offscreen there is no swap to wait on: finish the frame, or the timing measures nothing.
        if (window_.offscreen) glFinish();
    }

    // Sleeps for what is left of the shortest frame. At 60 a frame lasts at least 16.7 ms, so one
    // that took 10 ms sleeps 6.7. The time spent waiting in the swap counts as well, so a swap
    // that already waited long enough leaves nothing to sleep.
    void Pace() {
        const double shortest = 1.0 / framesPerSecondCap_;
        const double spent = SecondsSince(frameStart_);
        if (spent < shortest) std::this_thread::sleep_for(std::chrono::duration<double>(shortest - spent));
        // Taken after the sleep, so a sleep that ran over is not made up for by a shorter next
        // frame.
        frameStart_ = Clock::now();
    }

    engine::World& world_;
    GlWindow& window_;
    GlRenderer& renderer_;
    DevConsole& console_;
    CursorImage cursor_;
    FingerIndices fingers_;
    Gamepads gamepads_;
    double framesPerSecondCap_ = 60;
    // Drawable pixels for one window unit; UpdateScreenSize keeps it and the height below in step
    // with the window.
    float pixelScale_ = 1;
    float screenHeight_ = 720;
    bool quit_ = false;
    Clock::time_point frameStart_ = Clock::now();
    Clock::time_point lastFrame_ = Clock::now();
};

// The commands hold a reference to the loop, so they may run no longer than the loop lives.
void AddWindowCommands(engine::ScriptRunner& runner, WindowLoop& loop) {
    runner.AddCommand("screenshot", "screenshot FILE",
                      [&loop](const std::vector<std::string>& args, std::string& reply) {
                          // The comma sets the reply first and then returns false, which reports
                          // the command as failed.
                          if (args.size() != 1) return reply = "usage: screenshot FILE", false;
                          std::string error;
                          if (!loop.Screenshot(args[0], error)) return reply = error, false;
                          reply = "screenshot = " + args[0];
                          return true;
                      });
    runner.AddCommand("mapshot", "mapshot FILE",
                      [&loop](const std::vector<std::string>& args, std::string& reply) {
                          if (args.size() != 1) return reply = "usage: mapshot FILE", false;
                          std::string error;
                          if (!loop.MapShot(args[0], error)) return reply = error, false;
                          reply = "mapshot = " + args[0];
                          return true;
                      });
    runner.AddCommand(
        "fps", "fps SECONDS", [&loop](const std::vector<std::string>& args, std::string& reply) {
            double seconds = 0;
            const char* end = args.empty() ? nullptr : args[0].data() + args[0].size();
            // The count is tested first, so args[0] is not touched when there are no arguments.
            // Parsing must reach the end, which refuses "5s", and the negated comparison refuses a
            // NaN as well.
            if (args.size() != 1 || std::from_chars(args[0].data(), end, seconds).ptr != end ||
                !(seconds > 0) || seconds > 3600)
                return reply = "usage: fps SECONDS (more than 0, at most 3600)", false;
            std::vector<double> frames;
            const Clock::time_point start = Clock::now();
            // The result is thrown away: it holds the time since the last frame, which would
            // otherwise go into the first measured step.
            loop.TakeRealDelta();
            while (SecondsSince(start) < seconds && !loop.QuitRequested()) {
                const Clock::time_point frameStart = Clock::now();
                loop.Frame(loop.TakeRealDelta(), false);
                frames.push_back(SecondsSince(frameStart));
            }
            const double elapsed = SecondsSince(start);
            std::sort(frames.begin(), frames.end());
            // The frames are sorted from short to long, so of 200 frames this takes index 198, the
            // second longest. No frames give 0.
            const double p99 =
                frames.empty() ? 0 : frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
            reply = fmt::format("fps = {:.1f} p99_ms = {:.2f}", static_cast<double>(frames.size()) / elapsed,
                                p99 * 1000);
            return true;
        });
}

// Without a display to talk to, SDL's offscreen driver (EGL) still gives a GL context.
void ChooseVideoDriver() {
    if (std::getenv("SDL_VIDEODRIVER")) return;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    if ((display && *display) || (wayland && *wayland)) return;
    engine::Log::Info("No display; drawing offscreen");
    // SDL reads this variable when video starts, so it must be set before SDL_Init.
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

} // namespace

int RunWindow(engine::World& world, const WindowOptions& options, engine::ScriptRunner* runner,
              std::istream* script) {
    ChooseVideoDriver();
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0"); // touches arrive once, as touches
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::Log::Errorf("draskmere: no video ({})", SDL_GetError());
        return kNoDisplayExitCode;
    }
    // Missing pad support is no reason to stop; keys, mouse and touch still work.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        engine::Log::Warningf("No gamepads: {}", SDL_GetError());
    int exitCode = 0;
    {
        GlWindow window;
        if (const engine::Result<void> opened = window.Open(options); !opened) {
            engine::Log::Errorf("draskmere: {}", opened.error);
            SDL_Quit();
            return kNoDisplayExitCode;
        }
        GlProgram::SetDesktop(window.desktopGl);
        engine::Log::Infof("OpenGL: {} ({})", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                           reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        if (const std::string unknown = UnknownKeyNames(); !unknown.empty())
            engine::Log::Errorf("The window's key table and the engine's key names differ: {}", unknown);
        SDL_DisableScreenSaver();

        const std::filesystem::path assets = engine::FindAssetFolder();
        // The world owns the renderer from here on, which is why it is shut down by hand below and
        // not left to the end of this block.
        GlRenderer& renderer = world.AddSystem(std::make_unique<GlRenderer>(world));
        renderer.SetRenderScale(options.renderScale);
        renderer.SetMergedWalls(!options.perPixelWalls);
        if (std::string error; !renderer.Init(assets, error)) {
            engine::Log::Errorf("draskmere: the renderer cannot start: {}", error);
            SDL_Quit();
            return kNoDisplayExitCode;
        }
        engine::Audio& audio = world.System<engine::Audio>();
        auto sound = std::make_unique<SdlAudioBackend>();
        // When sound does not open, the audio system keeps the backend it already had.
        if (sound->Open()) audio.SetBackend(std::move(sound));

        DevConsole console(world.System<engine::DeveloperConsole>().Commands());
        // The callback refers to the console, a local of this block, and must be taken out again
        // before the block ends.
        renderer.SetTopLayer([&console](Painter2D& painter, GlyphCache& glyphs, GLuint white,
                                        Vector2 screen) { console.Draw(painter, glyphs, white, screen); });

        WindowLoop loop(world, window, renderer, console, options.vsync, assets);
        if (runner && script) {
            AddWindowCommands(*runner, loop);
            // The script decides the length of each step, so its frames do not depend on real
            // time. Closing the window is turned into the script's own quit command.
            runner->SetFrameStepper([&loop, runner](double seconds) {
                loop.Frame(seconds, false);
                if (loop.QuitRequested()) runner->RunLine("quit", 0);
            });
            exitCode = runner->Run(*script) == 0 ? 0 : 1;
        } else {
            while (!loop.QuitRequested())
                loop.Frame(loop.TakeRealDelta(), true);
        }

        // The renderer stays in the world after this block, so it lets go of the console and frees
        // its GL objects while the context still exists.
        renderer.SetTopLayer(nullptr);
        renderer.Shutdown();
        // Replaces the backend that rests on SDL before SDL_Quit takes the audio away.
        audio.SetBackend(std::make_unique<engine::SilentAudioBackend>());
    }
    SDL_Quit();
    return exitCode;
}

} // namespace sdl
