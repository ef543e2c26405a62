/*
 * Lets a held key cut a title screen short, through the same ending that its own script can await.
 */
#include "game/flow/TitleScreen.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/flow/EasyFader.h"

namespace game {

void TitleScreen::Update() {
    const engine::Input* input = world().FindSystem<engine::Input>();
    if (input && input->AnyKey()) StartSequence(End());
}

engine::Sequence TitleScreen::End() {
    BeforeEnd();
    EasyFader::FadeIn(world(), EasyFader::kBlack, kEndFadeSeconds);
    // Waits as long as the fade lasts, so that the menu does not replace a half-faded screen.
    co_await engine::WaitSeconds(kEndFadeSeconds);
    world().LoadScene("MainMenu");
}

} // namespace game
