#include "game/flow/EasyFader.h"

#include "engine/core/World.h"
#include "engine/render/ScreenOverlay.h"

namespace game {

using engine::Color;
using engine::World;

void EasyFader::DeclareFields(engine::FieldTable<EasyFader>& table) {
    table.Field("uicolor", &EasyFader::uicolor)
        .Field("duration", &EasyFader::duration)
        .Field("fadeDir", &EasyFader::fadeDir)
        .Field("alpha", &EasyFader::alpha)
        .Field("Started", &EasyFader::Started)
        .Field("ignoreTimeDelta", &EasyFader::ignoreTimeDelta);
}

// "In" refers to the cover: direction +1 raises alpha until the screen is hidden, and FadeOut
// uncovers it.
void EasyFader::FadeIn(World& world, const Color& color, float fadeDuration, Options options) {
    Request(world, +1, color, fadeDuration, std::move(options));
}

void EasyFader::FadeOut(World& world, const Color& color, float fadeDuration, Options options) {
    Request(world, -1, color, fadeDuration, std::move(options));
}

void EasyFader::Request(World& world, int direction, const Color& color, float fadeDuration,
                        Options options) {
    if (!instance) {
        // Must be set before AddComponent, because Awake reads it to choose the starting alpha.
        StartFadeIn = direction > 0;
        engine::GameObject* object = world.CreateObject("EasyFader");
        object->AddComponent<EasyFader>(); // Awake makes it the instance
    }
    EasyFader& fader = *instance;
    fader.uicolor = color;
    fader.duration = fadeDuration;
    fader.fadeDir = direction;
    fader.ignoreTimeDelta = options.ignoreTimeDelta;
    // Resets RealTime, so the next Update measures from this request and not from a much older
    // fade.
    if (fader.ignoreTimeDelta) fader.MeasureRealTime();
    fader.uitexture = options.texture; // empty: the plain white cover
    fader.Started = true;
    // Without startOver the fade goes on from the present alpha, so turning round halfway causes
    // no jump.
    if (options.startOver) fader.alpha = direction < 0 ? 1.0f : 0.0f;
    if (options.callback) fader.Function = std::move(options.callback);
}

void EasyFader::Awake() {
    instance = this;
    alpha = StartFadeIn ? 0.001f : 0.999f;
    // Lets a cover outlast a scene change, as when DemoEnd loads the next scene behind it.
    gameObject().SetSurvivesSceneChange(true);
}

void EasyFader::MeasureRealTime() {
    const float now = Time().RealNow();
    // A long stall counts as one second at most.
    TimeDelta = engine::Clamp(now - RealTime, 0, 1);
    RealTime = now;
}

void EasyFader::Update() {
    if (ignoreTimeDelta) MeasureRealTime();
}

// Two passes a frame (layout and paint), each moving the cover by half the frame's share.
void EasyFader::LateUpdate() {
    for (int pass = 0; pass < 2; ++pass)
        StepPass();
    Color cover = uicolor;
    cover.w = alpha * uicolor.w; // a see-through colour covers at most its own strength
    world().System<engine::ScreenOverlay>().Draw(cover, uitexture);
}

void EasyFader::StepPass() {
    if (!Started) return;
    const float frameTime = ignoreTimeDelta ? TimeDelta : Time().Delta();
    // A zero-length fade completes at its first step, whatever the clock did this frame.
    if (duration <= 0) {
        alpha = fadeDir > 0 ? 1.0f : 0.0f;
        Complete();
        return;
    }
    // For a 2-second fade and a 0.02-second frame, each pass moves alpha by 0.5 / 2 x 0.02 =
    // 0.005; two passes make 0.01, so a full fade takes 100 frames.
    const float a = alpha + 0.5f / duration * frameTime * static_cast<float>(fadeDir);
    if (a < 0) {
        alpha = 0;
        Complete();
    } else if (a > 1) {
        alpha = 1;
        Complete();
    } else {
        alpha = a;
        if (a == 0 || a == 1) Complete();
    }
}

void EasyFader::Complete() {
    // Cleared before the callback runs, so a callback that requests another fade leaves that fade
    // started.
    Started = false;
    ignoreTimeDelta = false;
    if (Function) {
        // Moved into a local so that the callable stays alive while it runs, even if it makes a
        // request that assigns Function.
        Callback callback = std::move(Function);
        Function = nullptr;
        callback();
        // A callback that set a new callback loses it here: cleared right after the first returns.
        Function = nullptr;
    }
}

} // namespace game
