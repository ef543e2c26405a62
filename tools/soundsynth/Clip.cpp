/*
 * Finishes a clip: effects fade first, so Normalise works on the faded samples.
 */
#include "Clip.h"

namespace soundsynth {

void FinishClip(Samples& samples, SoundKind kind) {
    if (kind == SoundKind::Effect) FadeOut(samples, kEffectFadeSeconds);
    Normalise(samples, kPeakLevel);
}

} // namespace soundsynth
