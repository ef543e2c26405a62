#pragma once
// The one-line message area of the inventory screen: item descriptions, dropped-item notices and
// the answers of item use. A message shows for 4 seconds; a new one replaces it at once.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

class InventoryLogText : public engine::Component {
public:
    static inline engine::Ref<InventoryLogText> Instance;

    engine::Ref<engine::Text> popupText;

    static void DeclareFields(engine::FieldTable<InventoryLogText>& table) {
        table.Field("popupText", &InventoryLogText::popupText);
    }

    void Popup(const std::string& textString);

    void Awake() override;

private:
    engine::Sequence ShowMessage(std::string textString);
    engine::SequenceHandle message_;
};

} // namespace game
