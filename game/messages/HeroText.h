#pragma once
// The message line over the play view: a message fades in, stays 3 seconds and fades out; a new
// message replaces the current one at once.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

class HeroText : public engine::Component {
public:
    static inline engine::Ref<HeroText> Instance;

    engine::Ref<engine::Text> heroText;

    static void DeclareFields(engine::FieldTable<HeroText>& table) {
        table.Field("heroText", &HeroText::heroText);
    }

    // Shows a message with fades of `time` seconds each way (the game always passes 0.5).
    void hero(const std::string& textString, float time);
    bool IsShowing() const { return message_.IsRunning(); }

    void Awake() override;

private:
    engine::Sequence ShowMessage(std::string textString, float time);
    engine::SequenceHandle message_;
};

} // namespace game
