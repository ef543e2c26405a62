#pragma once
// Moves the whole HUD panel 2000 units up, out of sight, while the player looks around with the
// right mouse button or a story scene plays, and back afterwards. While it is away the pages and
// the in-game menu do not open.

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
    bool Hidden() const { return hidden_; }
    static bool HudHidden() { return Instance && Instance->Hidden(); }

    void Awake() override { Instance = this; }
    void Start() override;

private:
    bool hidden_ = false;
};

} // namespace game
