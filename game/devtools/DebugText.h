#pragma once
// A line of text shown for a while on a text element, for debugging; a new line replaces the one
// showing at once.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

class DebugText : public engine::Component {
public:
    static inline engine::Ref<DebugText> Instance;

    engine::Ref<engine::Text> debugText;

    static void DeclareFields(engine::FieldTable<DebugText>& table) {
        table.Field("debugText", &DebugText::debugText);
    }

    void AddText(const std::string& textString, float time);
    bool IsShowing() const { return display_.IsRunning(); }

    void Awake() override;

private:
    engine::Sequence ShowText(std::string textString, float time);
    engine::SequenceHandle display_;
};

} // namespace game
