/*
 * Shows one popup at a time as a sequence that waits, writes and colours the text, plays the
 * animation and clears.
 */
#include "game/condition/PopupText.h"

namespace game {

namespace {
const engine::Color kExperienceGreen{0, 1, 0, 1};
const engine::Color kDamageRed{1, 0, 0, 1};
} // namespace

void PopupText::Awake() {
    Instance = this;
    popupText = GetComponent<engine::Text>();
}

void PopupText::Start() {
    if (animator) animLength = animator->FirstClipLength();
}

void PopupText::Popup(const std::string& textString) {
    if (popup_.IsRunning()) {
        // A stopped sequence never reaches its own clearing step, so the old text is removed here.
        StopSequence(popup_);
        if (popupText) popupText->text.clear();
    }
    popup_ = StartSequence(ShowPopup(textString));
}

engine::Sequence PopupText::ShowPopup(std::string textString) {
    co_await engine::WaitSeconds(kShowDelay);
    if (popupText) {
        popupText->text = textString;
        // A text with neither mark keeps the colour it had.
        if (textString.find("XP") != std::string::npos) popupText->color = kExperienceGreen;
        // This test comes second, so a text with both marks turns red.
        if (textString.find("HP") != std::string::npos) popupText->color = kDamageRed;
    }
    if (animator) animator->Play("XPPopupText");
    // The delay already spent is subtracted: with a 2 second clip, 0.5 + 1.5 clears the text 2
    // seconds after the request.
    co_await engine::WaitSeconds(animLength - kShowDelay);
    if (popupText) popupText->text.clear();
    co_await engine::NextFrame();
}

} // namespace game
