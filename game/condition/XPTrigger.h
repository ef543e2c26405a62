#pragma once
// A volume in the dungeon that gives the hero experience the first time he walks into it, then
// switches its collider off for good (also across saves).

#include "engine/data/FieldTable.h"
#include "game/save/ISaveable.h"
#include "game/triggers/CollidableHero.h"

namespace game {

class XPTrigger : public CollidableHero, public ISaveable {
public:
    struct TriggerData {
        bool triggered = false;
    };

    bool triggered = false;
    int HeroXP = 10;

    static void DeclareFields(engine::FieldTable<XPTrigger>& table) {
        table.Field("triggered", &XPTrigger::triggered).Field("HeroXP", &XPTrigger::HeroXP);
    }
    static void BindSaveFields(SaveBinding<XPTrigger, TriggerData>& bind);

    void TriggerEnter(engine::Collider& other) override;
};

} // namespace game
