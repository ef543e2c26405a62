/*
 * Waits exactly as long as the fade lasts, so "Outro" loads when the black cover should be
 * complete.
 */
#include "game/flow/DemoEnd.h"

#include "engine/core/World.h"
#include "game/flow/EasyFader.h"

namespace game {

engine::Sequence DemoEnd::EndDemo() {
    EasyFader::FadeIn(world(), EasyFader::kBlack, kFadeSeconds);
    co_await engine::WaitSeconds(kFadeSeconds);
    world().LoadScene("Outro");
}

} // namespace game
