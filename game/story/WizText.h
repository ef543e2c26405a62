#pragma once
// The wizard's own text panel: a line fades in, stays 6 seconds and fades out. A new line stops
// the one showing and clears it first, so lines spoken 6 seconds apart follow each other within
// their hold; the last line of a scene runs its whole course. A backdrop behind the panel, when
// there is one, fades with the line, so the words read over a bright sky as well as in the dark.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

class WizText : public engine::Component {
public:
    static constexpr float kHoldSeconds = 6;

    static inline engine::Ref<WizText> Instance;

    engine::Ref<engine::Text> WizardText;
    // Drawn behind the line at this share of the line's opacity; none is fine.
    engine::Ref<engine::Image> Backdrop;
    float BackdropOpacity = 0.55f;
    bool CoroutineRun = false;

    static void DeclareFields(engine::FieldTable<WizText>& table) {
        table.Field("WizardText", &WizText::WizardText)
            .Field("Backdrop", &WizText::Backdrop)
            .Field("BackdropOpacity", &WizText::BackdropOpacity);
    }

    // Shows a line with fades of `time` seconds each way; an empty line with time 0 blanks the panel.
    void wiz(const std::string& textString, float time);
    // Shows the text at full strength for `pause` seconds, then clears it.
    void Static(const std::string& textString, float pause);

    void Awake() override;
    void OnDisable() override { CoroutineRun = false; }

private:
    void StopLine();
    // The line's opacity, and the backdrop's with it.
    void SetOpacity(float opacity);
    engine::Sequence FadeInOut(std::string textString, float time);
    engine::Sequence ShowFor(std::string textString, float pause);

    engine::SequenceHandle WizardTextCoroutine;
};

} // namespace game
