#pragma once
// The last step before a clip is written, the same for every recipe: effects fade to silence over
// their last few milliseconds, so one whose recipe stops mid-sound (a crackle, a fizz) does not click
// when it ends; then the clip is normalised. Ambient loops and music keep their ends untouched: a
// loop's last sample runs on into its first, and the music fades itself.
#include "Dsp.h"
#include "SoundCatalogue.h"

namespace soundsynth {

// About -3 dBFS: loud enough to mix, with headroom so nothing clips.
inline constexpr float kPeakLevel = 0.708f;
inline constexpr double kEffectFadeSeconds = 0.01;

void FinishClip(Samples& samples, SoundKind kind);

} // namespace soundsynth
