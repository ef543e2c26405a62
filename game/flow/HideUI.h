#pragma once
// Moves the whole HUD panel 2000 units up, out of sight, while the player looks around with the
// right mouse button, and back afterwards.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"

namespace game {

class HideUI : public engine::Component {
public:
    static inline engine::Ref<HideUI> Instance;

    engine::Ref<engine::GameObject> userInterface;
    engine::Vector2 userInterfaceShowPosition{0, 0};
    engine::Vector2 userInterfaceHidePosition{0, 0};

    static void DeclareFields(engine::FieldTable<HideUI>& table) {
        table.Field("userInterface", &HideUI::userInterface);
    }

    void HideUIPanel(bool state);

    void Awake() override { Instance = this; }
    void Start() override;
};

} // namespace game
