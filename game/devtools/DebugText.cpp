#include "game/devtools/DebugText.h"

namespace game {

void DebugText::Awake() {
    Instance = this;
    if (!debugText) debugText = GetComponent<engine::Text>();
}

void DebugText::AddText(const std::string& textString, float time) {
    if (running_) {
        StopSequence(display_);
        running_ = false;
        if (debugText) debugText->text.clear();
    }
    display_ = StartSequence(ShowText(textString, time));
}

engine::Sequence DebugText::ShowText(std::string textString, float time) {
    if (debugText) debugText->text = textString;
    running_ = true;
    co_await engine::WaitSeconds(time);
    if (debugText) debugText->text.clear();
    co_await engine::NextFrame();
    running_ = false;
}

} // namespace game
