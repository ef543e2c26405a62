/*
 * Answers a click with the sign's text and a sound; it changes no state.
 */
#include "game/world/Sign.h"

#include "game/audio/AudioManager.h"
#include "game/messages/HeroText.h"

namespace game {

void Sign::OnClick() {
    if (HeroText::Instance) HeroText::Instance->hero(Message, 0.5f);
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D("Sign");
}

} // namespace game
