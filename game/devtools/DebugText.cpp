/*
 * Shows one timed line at a time, using a sequence that sets the text, waits and clears it.
 */
#include "game/devtools/DebugText.h"

namespace game {

void DebugText::Awake() {
    Instance = this;
    if (!debugText) debugText = GetComponent<engine::Text>();
}

void DebugText::AddText(const std::string& textString, float time) {
    if (display_.IsRunning()) {
        // Without this stop, the older sequence would wake later and clear the new line before its
        // time.
        StopSequence(display_);
        if (debugText) debugText->text.clear();
    }
    display_ = StartSequence(ShowText(textString, time));
}

// Takes the string by value, so the sequence owns its text across the waits.
engine::Sequence DebugText::ShowText(std::string textString, float time) {
    if (debugText) debugText->text = textString;
    co_await engine::WaitSeconds(time);
    if (debugText) debugText->text.clear();
    co_await engine::NextFrame();
}

} // namespace game
