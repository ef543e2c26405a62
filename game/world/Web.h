#pragma once
// A spider's web across a passage: it bars the way and stops shots until a blow or a shot cuts
// it. A cut web stays cut through a save: its object (and its record) stays, collider and
// strands switched off.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "game/save/ISaveable.h"

namespace engine {
class GameObject;
}

namespace game {

class Web : public engine::Component, public ISaveable {
public:
    struct WebData {
        bool cut = false;
    };

    bool cut = false;

    static void DeclareFields(engine::FieldTable<Web>& table) { table.Field("cut", &Web::cut); }
    static void BindSaveFields(SaveBinding<Web, WebData>& bind);

    void Start() override;
    void Cut();

private:
    // Collider and strands on while whole, off once cut.
    void ShowState();
};

// Cuts what a blow or a shot met that is tagged "Web": a Web is cut (and saved so); anything
// else carrying the tag simply goes.
void CutWeb(engine::GameObject& web);

} // namespace game
