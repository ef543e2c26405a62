#pragma once
// A locked door of two leaves that part along the passage's side: the keyhole works as DoorKey's
// (DoorKey.h).

#include "game/doors/DoorKey.h"

namespace game {

class DoorLock : public ToggleDoor {
public:
    struct DoorData {
        bool doorOpen = false;
    };

    engine::Ref<engine::Collider> KeyCollider1, KeyCollider2;
    KeyType Type = KeyType::CopperKey;
    bool keySuccess = false;

    DoorLock() : ToggleDoor(LeafLayout::ApartAlongZ) {}

    static void DeclareFields(engine::FieldTable<DoorLock>& table) { DoorKey::DeclareKeyholeFields(table); }
    static void BindSaveFields(SaveBinding<DoorLock, DoorData>& bind) { BindDoorOpen(bind); }

protected:
    void Pressed(const engine::Ray& ray) override {
        if (UseKeyhole(ray, KeyCollider1.Get(), KeyCollider2.Get(), DistanceToButton, Type, keySuccess))
            Toggle();
    }
};

} // namespace game
