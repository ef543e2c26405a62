#pragma once
// The text effects of the title screens. IntroText1, IntroText2 and IntroText3 are one class
// apart from the text element their effects write to: each keeps its object's Text in its own
// static `screenText` when it wakes. The effects are static timed sequences that the screens start
// under themselves; one whose text element has gone simply ends.

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Text.h"

#include <string>
#include <utility>

namespace game {

template <int Slot> class IntroText : public engine::Component {
public:
    static inline engine::Ref<engine::Text> screenText;

    void Awake() override { screenText = GetComponent<engine::Text>(); }

    // Types the text a character at a time, with the "TypeWriter" sound for each but a space.
    static engine::Sequence TypeWriter(std::string textString, float time, float delay);
    // Shows the text and fades it in from clear, or out from opaque, over `time` seconds.
    static engine::Sequence FadeIn(std::string textString, float time, float delay) {
        return Fade(std::move(textString), time, delay, 1);
    }
    static engine::Sequence FadeOut(std::string textString, float time, float delay) {
        return Fade(std::move(textString), time, delay, -1);
    }
    // Blinks the text for `time` seconds of real time, then shows it steadily.
    static engine::Sequence Flash(std::string textString, float time, float delay);
    // Shows the text for `pause` seconds; `time` is not used.
    static engine::Sequence Static(std::string textString, float time, float delay, float pause);

private:
    static engine::Sequence Fade(std::string textString, float time, float delay, float direction);
};

using IntroText1 = IntroText<1>;
using IntroText2 = IntroText<2>;
using IntroText3 = IntroText<3>;

extern template class IntroText<1>;
extern template class IntroText<2>;
extern template class IntroText<3>;

} // namespace game
