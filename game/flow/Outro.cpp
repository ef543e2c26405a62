/*
 * Plays the closing titles as one timed sequence; the fades are started without being waited for,
 * so the pauses alone set the pace.
 */
#include "game/flow/Outro.h"

#include "game/audio/AudioManager.h"
#include "game/flow/IntroText.h"

namespace game {

void Outro::BeforeEnd() {
    if (AudioManager::Instance) AudioManager::Instance->FadeOutMusic();
}

engine::Sequence Outro::ShowOutro() {
    if (AudioManager::Instance) AudioManager::Instance->PlayMusic("GameOver", 1);
    StartSequence(IntroText2::FadeIn("Game Over..", 2, 0));
    co_await engine::WaitSeconds(5);
    StartSequence(IntroText2::FadeOut("Game Over..", 2, 0));
    co_await engine::WaitSeconds(5);
    StartSequence(IntroText2::FadeIn(kDedication, 2, 0));
    co_await engine::WaitSeconds(6);
    // The waits so far add up to 5 + 5 + 6 = 16 s, and End adds its 2 s fade.
    co_await End();
}

} // namespace game
