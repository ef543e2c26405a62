#pragma once
// A short floating text over the play view ("25 XP", " HP" damage figures): it appears half a
// second after it is asked for, green for experience and red for hit points, plays the popup
// animation and clears when the animation's first clip has run. A new popup replaces the one
// showing at once.

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

class PopupText : public engine::Component {
public:
    static constexpr float kShowDelay = 0.5f;

    static inline engine::Ref<PopupText> Instance;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Text> popupText;
    float animLength = 0;

    static void DeclareFields(engine::FieldTable<PopupText>& table) {
        table.Field("animator", &PopupText::animator).Field("animLength", &PopupText::animLength);
    }

    void Popup(const std::string& textString);
    bool IsShowing() const { return popup_.IsRunning(); }

    void Awake() override;
    void Start() override;

private:
    engine::Sequence ShowPopup(std::string textString);
    engine::SequenceHandle popup_;
};

} // namespace game
