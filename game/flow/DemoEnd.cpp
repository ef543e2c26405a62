/*
 * Starts a black fade that runs on its own, waits the same kFadeSeconds and then loads "Outro".
 */
#include "game/flow/DemoEnd.h"

#include "engine/core/World.h"
#include "game/flow/EasyFader.h"

namespace game {

engine::Sequence FadeToOutro(engine::World& world) {
    EasyFader::FadeIn(world, EasyFader::kBlack, DemoEnd::kFadeSeconds);
    co_await engine::WaitSeconds(DemoEnd::kFadeSeconds);
    world.LoadScene("Outro");
}

} // namespace game
