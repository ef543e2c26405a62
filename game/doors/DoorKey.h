#pragma once
// Doors with a keyhole at each side. A click on a keyhole plays "Key" and asks the bag for the
// key that fits: without it the hero is told so; with it the key is used up and the door opens,
// or shuts if it stood open (a key that falls while the door moves is used up for nothing).
// DoorKey raises one leaf; DoorLock (DoorLock.h) parts two.

#include "engine/data/EnumNames.h"
#include "game/doors/ToggleDoor.h"

namespace game {

// The key that fits a lock; its value is the key's inventory item ID.
enum class KeyType {
    slask = 0,
    GoldKey = 1,
    SilverKey = 2,
    CopperKey = 3,
    SmaragdKey = 4,
    RubyKey = 5,
    SkullKey = 6
};

// The keyhole click of DoorKey and DoorLock: true when a keyhole was hit and the bag gave up the
// key; `keySuccess` keeps the bag's answer.
bool UseKeyhole(const engine::Ray& ray, const engine::Collider* keyhole1, const engine::Collider* keyhole2,
                float reach, KeyType type, bool& keySuccess);

class DoorKey : public ToggleDoor {
public:
    struct DoorData {
        bool doorOpen = false;
    };

    engine::Ref<engine::Collider> KeyCollider1, KeyCollider2;
    KeyType Type = KeyType::CopperKey;
    bool keySuccess = false; // the bag's last answer

    DoorKey() : ToggleDoor(LeafLayout::Rising) {}

    template <class T> static void DeclareKeyholeFields(engine::FieldTable<T>& table) {
        DeclareToggleFields(table);
        table.Field("KeyCollider1", &T::KeyCollider1)
            .Field("KeyCollider2", &T::KeyCollider2)
            .Field("Type", &T::Type)
            .Field("keySuccess", &T::keySuccess);
    }
    static void DeclareFields(engine::FieldTable<DoorKey>& table) { DeclareKeyholeFields(table); }
    static void BindSaveFields(SaveBinding<DoorKey, DoorData>& bind) { BindDoorOpen(bind); }

protected:
    void Pressed(const engine::Ray& ray) override;
};

} // namespace game

template <> struct engine::EnumNames<game::KeyType> {
    static constexpr std::string_view names[] = {"slask",      "GoldKey", "SilverKey", "CopperKey",
                                                 "SmaragdKey", "RubyKey", "SkullKey"};
};
