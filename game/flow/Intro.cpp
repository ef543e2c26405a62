/*
 * Starts the three title texts together, each with its own delay; both fades end at about 8.5
 * seconds, within the twelve-second wait.
 */
#include "game/flow/Intro.h"

#include "game/flow/IntroText.h"

namespace game {

engine::Sequence Intro::showLogo() {
    StartSequence(IntroText1::TypeWriter("Brannock\nPresents", 0.2f, 0.1f));
    StartSequence(IntroText2::FadeIn("Draskmere", 4, 4.5f));
    StartSequence(IntroText3::FadeIn("Ombrisk..", 4, 4.5f));
    co_await engine::WaitSeconds(12);
    co_await End();
}

} // namespace game
