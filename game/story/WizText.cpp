/*
 * Runs each line as one sequence whose handle is kept, so that a new line can stop the old one
 * before both write the same text and opacity. SetOpacity moves words and backdrop together, and
 * the text's own alpha serves as the fade's progress.
 */
#include "game/story/WizText.h"

#include <algorithm>

namespace game {

namespace {
// One frame's change of opacity for a fade of `time` seconds; a fade of no time is done at once.
float FadeStep(float delta, float time) {
    // At 0.02 seconds a frame a fade of 2 seconds moves 0.01 a frame, about 100 frames; time 0
    // gives 1, the full way in one frame.
    return time > 0 ? delta / time : 1;
}
} // namespace

void WizText::Awake() {
    Instance = this;
    if (!WizardText) WizardText = GetComponent<engine::Text>();
}

void WizText::StopLine() {
    // A line that ran to its end has already faded or been cleared, so there is nothing to undo.
    if (!WizardTextCoroutine.IsRunning()) return;
    StopSequence(WizardTextCoroutine);
    CoroutineRun = false;
    if (WizardText) WizardText->text.clear();
    if (Backdrop) Backdrop->color.w = 0;
}

void WizText::SetOpacity(float opacity) {
    if (WizardText) WizardText->color.w = opacity;
    // An empty line (the panel blanked) shows no backdrop either.
    const bool words = WizardText && !WizardText->text.empty();
    if (Backdrop) Backdrop->color.w = words ? opacity * BackdropOpacity : 0;
}

void WizText::wiz(const std::string& textString, float time) {
    StopLine();
    WizardTextCoroutine = StartSequence(FadeInOut(textString, time));
}

void WizText::Static(const std::string& textString, float pause) {
    StopLine();
    WizardTextCoroutine = StartSequence(ShowFor(textString, pause));
}

engine::Sequence WizText::FadeInOut(std::string textString, float time) {
    if (!WizardText) co_return;
    CoroutineRun = true;
    WizardText->text = textString;
    SetOpacity(0);
    while (WizardText && WizardText->color.w < 1) {
        SetOpacity(std::min(1.0f, WizardText->color.w + FadeStep(Time().Delta(), time)));
        co_await engine::NextFrame();
    }
    co_await engine::WaitSeconds(kHoldSeconds);
    // The text object may have gone during the wait, so it is checked again before use.
    if (!WizardText) co_return;
    WizardText->text = textString;
    SetOpacity(1);
    while (WizardText && WizardText->color.w > 0) {
        SetOpacity(std::max(0.0f, WizardText->color.w - FadeStep(Time().Delta(), time)));
        co_await engine::NextFrame();
    }
    CoroutineRun = false;
}

engine::Sequence WizText::ShowFor(std::string textString, float pause) {
    if (!WizardText) co_return;
    CoroutineRun = true;
    WizardText->text = textString;
    SetOpacity(1);
    co_await engine::WaitSeconds(pause);
    if (WizardText) WizardText->text.clear();
    if (Backdrop) Backdrop->color.w = 0;
    CoroutineRun = false;
}

} // namespace game
