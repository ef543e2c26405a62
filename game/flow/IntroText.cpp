/*
 * Runs the title text effects as coroutines that write to their slot's static text element. Each
 * waits out its delay, and screenText is tested again after a wait before it is used, because the
 * element may have gone meanwhile. The strings are taken by value, since a sequence goes on after
 * the call that made it. Two effects running on one slot write to the same text.
 */
#include "game/flow/IntroText.h"

#include "engine/core/World.h"
#include "game/audio/AudioManager.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// The bytes of the UTF-8 character that starts at `lead`, so a character is never typed in halves.
std::size_t CharacterLength(unsigned char lead) {
    // Tested from the largest down: a lead byte of 0xC3 fails the first two tests and gives 2,
    // while 0x41 gives 1.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

void SetAlpha(engine::Text& text, float alpha) {
    text.color.w = alpha;
}

} // namespace

template <int Slot>
engine::Sequence IntroText<Slot>::TypeWriter(std::string textString, float time, float delay) {
    co_await engine::WaitSeconds(delay);
    if (!screenText) co_return;
    screenText->text.clear();
    for (std::size_t at = 0; at < textString.size();) {
        const std::size_t length = CharacterLength(static_cast<unsigned char>(textString[at]));
        const std::string character = textString.substr(at, length);
        at += length;
        if (!screenText) co_return;
        screenText->text += character;
        if (character != " " && AudioManager::Instance) AudioManager::Instance->PlaySound2D("TypeWriter");
        co_await engine::NextFrame();
        co_await engine::WaitSeconds(time);
    }
}

template <int Slot>
engine::Sequence IntroText<Slot>::Fade(std::string textString, float time, float delay, float direction) {
    co_await engine::WaitSeconds(delay);
    if (!screenText) co_return;
    screenText->text = textString;
    float alpha = direction > 0 ? 0.0f : 1.0f;
    const float end = 1 - alpha;
    SetAlpha(*screenText, alpha);
    // The exact comparison works because the clamp lands on exactly 0 or 1. With a time of 2 and
    // frames of 0.5 seconds each step is 0.25, so a fade-in takes four steps.
    while (alpha != end) {
        if (!screenText) co_return;
        const float step = time > 0 ? screenText->world().Time().Delta() / time : 1; // no time: at once
        alpha = std::clamp(alpha + direction * step, 0.0f, 1.0f);
        SetAlpha(*screenText, alpha);
        co_await engine::NextFrame();
    }
}

template <int Slot> engine::Sequence IntroText<Slot>::Flash(std::string textString, float time, float delay) {
    co_await engine::WaitSeconds(delay);
    if (!screenText) co_return;
    screenText->text = textString;
    const float until = screenText->world().Time().RealNow() + time;
    while (screenText && screenText->world().Time().RealNow() < until) {
        // The blink follows game time although its length is measured in real time. The sine
        // repeats about every 0.52 seconds (2 pi / 12), and its negative half is held at fully
        // clear.
        SetAlpha(*screenText, std::max(0.0f, std::sin(screenText->world().Time().Now() * 12)));
        co_await engine::NextFrame();
    }
    if (!screenText) co_return;
    SetAlpha(*screenText, 1);
    screenText->text = textString;
}

template <int Slot>
engine::Sequence IntroText<Slot>::Static(std::string textString, float /*time*/, float delay, float pause) {
    co_await engine::WaitSeconds(delay);
    if (!screenText) co_return;
    screenText->text = textString;
    co_await engine::WaitSeconds(pause);
    if (screenText) screenText->text.clear();
}

// The template bodies are in this source file, so a further slot needs a line here and a matching
// extern in the header.
template class IntroText<1>;
template class IntroText<2>;
template class IntroText<3>;

} // namespace game
