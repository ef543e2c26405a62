/*
 * Shows one message at a time, stopping the running sequence before the next starts so that an old
 * timer can't wipe a newer text.
 */
#include "game/inventory/InventoryLogText.h"

namespace game {

void InventoryLogText::Awake() {
    Instance = this;
    if (!popupText) popupText = GetComponent<engine::Text>();
}

void InventoryLogText::Popup(const std::string& textString) {
    if (message_.IsRunning()) {
        StopSequence(message_);
        if (popupText) popupText->text.clear();
    }
    message_ = StartSequence(ShowMessage(textString));
}

// Taken by value, so the sequence keeps its own copy while suspended.
engine::Sequence InventoryLogText::ShowMessage(std::string textString) {
    if (popupText) popupText->text = textString;
    co_await engine::WaitSeconds(4);
    if (popupText) popupText->text.clear();
    co_await engine::NextFrame();
}

} // namespace game
