#pragma once
// The drop area around the inventory's slots: an icon released over it is dropped into the
// dungeon in front of the hero, and what it gave while equipped is taken off.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "engine/ui/EventHandlers.h"

namespace game {

class InventoryItem;

class InventoryDrop : public engine::Component, public engine::IDropHandler {
public:
    static void DeclareFields(engine::FieldTable<InventoryDrop>&) {}

    void OnDrop(engine::PointerEventData& event) override;
    void Release(InventoryItem& dragged);
};

} // namespace game
