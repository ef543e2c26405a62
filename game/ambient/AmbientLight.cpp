/*
 * Turns key presses and new level light into one colour, kept in Power and copied to the render
 * settings whenever the world has them.
 */
#include "game/ambient/AmbientLight.h"

#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSettings.h"

namespace game {

void AmbientLight::Update() {
    const engine::Input& input = world().System<engine::Input>();
    const bool dim = input.GetKeyDown("w");
    const bool brighten = input.GetKeyDown("e");
    if (!dim && !brighten) return;
    StopSequence(fade_);
    // If both keys go down in the same frame, dimming wins.
    dimmed_ = dim;
    fade_ = dim ? StartSequence(Fade(Bright, Dark)) : StartSequence(Fade(Dark, Bright));
}

void AmbientLight::SetBright(engine::Color bright) {
    Bright = bright;
    if (dimmed_) return;
    StopSequence(fade_); // a fade back to the old light would end on it
    Power = Bright;
    if (engine::RenderSettings* settings = engine::RenderSettings::Find(world())) settings->ambientColor = Bright;
}

engine::Sequence AmbientLight::Fade(engine::Color from, engine::Color to) {
    co_await engine::Tween(kFadeSeconds, [&](float fraction) {
        // Blends each channel in a straight line: with the default colours, red going from 0.22 to
        // 0.05 stands at 0.135 when fraction is 0.5.
        Power = from + (to - from) * fraction;
        if (engine::RenderSettings* settings = engine::RenderSettings::Find(world()))
            settings->ambientColor = Power;
    });
}

} // namespace game
