#pragma once
// The options' list of controls: every action of the player's key bindings with the keys that
// press it, shown on a panel over the options ("Step forward: S, Pad up, Left stick up"). The
// list is read from the bindings each time the panel opens; changing keys is done in
// bindings.json in the data folder.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "engine/input/KeyBindings.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

class ControlsList : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> list;

    static void DeclareFields(engine::FieldTable<ControlsList>& table) {
        table.Field("panel", &ControlsList::panel).Field("list", &ControlsList::list);
    }

    void ShowControls();
    void HideControls();
    // One line an action, in the bindings' order.
    std::string ListText() const;
    // "Step forward: S, Pad up, Left stick up".
    static std::string ActionLine(const engine::KeyAction& action);
    // "Pad up" for "pad up": as the list writes a key.
    static std::string KeyText(const std::string& key);
};

} // namespace game
