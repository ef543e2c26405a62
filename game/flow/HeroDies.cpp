/*
 * Plays the death scene, with the two-second text fade in a sequence of its own, so that it runs
 * inside the six-second wait.
 */
#include "game/flow/HeroDies.h"

#include "game/audio/AudioManager.h"
#include "game/flow/IntroText.h"

namespace game {

engine::Sequence HeroDies::ShowDeath() {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D("Organ");
    StartSequence(IntroText2::FadeIn("Hero is dead!\nGame Over", 2, 0));
    if (ThombStone) ThombStone->Play("ThombStone");
    co_await engine::WaitSeconds(6);
    co_await End();
}

} // namespace game
