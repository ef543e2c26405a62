#pragma once
// A chest with a volume in front of it: the first time the hero steps in, the lid opens, a flash
// shows and the chest's one item appears above it, to be picked up with a click. It stays open
// (unless keepOpen is off) and is saved as looted.

#include "engine/animation/Animator.h"
#include "engine/data/FieldTable.h"
#include "game/save/ISaveable.h"
#include "game/triggers/CollidableHero.h"

#include <string>

namespace game {

class Chest : public CollidableHero, public ISaveable {
public:
    struct ChestData {
        bool Looted = false;
    };

    std::string flashPrefab;
    float Delay = 0.4f; // seconds before the flash and again before the item
    std::string Loot;   // template of the item; empty: the chest is empty
    engine::Vector3 lootOffset{0, 2, 0};
    bool keepOpen = true;
    bool Looted = false;
    engine::Ref<engine::Animator> animator;

    static void DeclareFields(engine::FieldTable<Chest>& table);
    static void BindSaveFields(SaveBinding<Chest, ChestData>& bind);

    void TriggerEnter(engine::Collider& other) override;
    void TriggerExit(engine::Collider& other) override;

private:
    engine::Sequence OpenChest();
};

} // namespace game
