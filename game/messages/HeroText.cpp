/*
 * Runs the message line as one sequence at a time: hero stops a running one and clears its text
 * before starting the next, so two fades never drive the same alpha.
 */
#include "game/messages/HeroText.h"

namespace game {

void HeroText::Awake() {
    Instance = this;
    if (!heroText) heroText = GetComponent<engine::Text>();
}

void HeroText::hero(const std::string& textString, float time) {
    if (message_.IsRunning()) {
        StopSequence(message_);
        if (heroText) heroText->text.clear();
    }
    message_ = StartSequence(ShowMessage(textString, time));
}

// The text is taken by value because the sequence outlives the caller's string. heroText is tested
// again after each wait, as it may be gone by then.
engine::Sequence HeroText::ShowMessage(std::string textString, float time) {
    if (!heroText) co_return;
    heroText->text = textString;
    heroText->color.w = 0;
    while (heroText && heroText->color.w < 1) {
        // Alpha gains 1 / time per second: at 0.5, a frame of 0.1 s adds 0.2.
        heroText->color.w += Time().Delta() / time;
        co_await engine::NextFrame();
    }
    co_await engine::WaitSeconds(3);
    if (!heroText) co_return;
    heroText->text = textString;
    heroText->color.w = 1;
    while (heroText && heroText->color.w > 0) {
        heroText->color.w -= Time().Delta() / time;
        co_await engine::NextFrame();
    }
}

} // namespace game
