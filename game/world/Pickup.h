#pragma once
// An item lying in the dungeon: a click puts it into the inventory. A picked-up item is parked
// at its black hole rather than destroyed, so its record says it was collected and a load parks
// it again.

#include "game/save/ISaveable.h"
#include "game/world/Clickable.h"

namespace game {

class Pickup : public Clickable, public ISaveable {
public:
    struct PickupData {
        bool collected = false;
    };

    int itemID = 0;
    bool pickupSuccess = false;
    engine::Vector3 blackHole{0, -100, 0};
    bool collected = false;

    static void DeclareFields(engine::FieldTable<Pickup>& table) {
        DeclareClickableFields(table);
        table.Field("itemID", &Pickup::itemID)
            .Field("blackHole", &Pickup::blackHole)
            .Field("collected", &Pickup::collected);
    }
    static void BindSaveFields(SaveBinding<Pickup, PickupData>& bind);

    void OnClick() override;
    void OnCollect(const std::string& sound);

private:
    engine::Sequence HideItem();
};

} // namespace game
