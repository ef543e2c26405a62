#pragma once
// Crates and barrels with a volume in front of them: the first time the hero steps in, the
// container opens, a flash shows and one item picked at random from its list appears, to be
// picked up with a click. Both are saved as looted; a barrel has no lid to open or close.

#include "engine/animation/Animator.h"
#include "engine/data/FieldTable.h"
#include "game/save/ISaveable.h"
#include "game/triggers/CollidableHero.h"

#include <string>
#include <vector>

namespace game {

class Crate : public CollidableHero, public ISaveable {
public:
    struct CrateData {
        bool Looted = false;
    };

    std::string flashPrefab;
    float Delay = 0.4f;
    bool keepOpen = true;
    bool Looted = false;
    engine::Ref<engine::Animator> animator;
    std::vector<std::string> Loot; // candidate item templates
    float lootOffset = 0;          // height above the crate of flash and item

    static void DeclareFields(engine::FieldTable<Crate>& table);
    static void BindSaveFields(SaveBinding<Crate, CrateData>& bind);

    void TriggerEnter(engine::Collider& other) override;
    void TriggerExit(engine::Collider& other) override;

private:
    engine::Sequence OpenCrate();
};

class Barrel : public CollidableHero, public ISaveable {
public:
    struct BarrelData {
        bool Looted = false;
    };

    std::string flashPrefab;
    float Delay = 0.4f;
    bool Looted = false;
    std::vector<std::string> Loot;
    float lootOffset = 0;
    bool KeepOpen = false; // not used

    static void DeclareFields(engine::FieldTable<Barrel>& table);
    static void BindSaveFields(SaveBinding<Barrel, BarrelData>& bind);

    void TriggerEnter(engine::Collider& other) override;

private:
    engine::Sequence OpenBarrel();
};

} // namespace game
