#pragma once
// A volume in the dungeon that gives the hero experience the first time he walks into it, then
// switches its collider off for good (also across saves).

#include "engine/data/FieldTable.h"
#include "game/common/CollidableHero.h"
#include "game/save/ISaveable.h"
#include "game/save/SaveFields.h"
#include "game/save/SaveRecord.h"

namespace game {

class XPTrigger : public CollidableHero, public ISaveable {
public:
    struct TriggerData {
        bool triggered = false;
        static void DeclareFields(SaveFields<TriggerData>& fields) {
            fields.Field("triggered", &TriggerData::triggered);
        }
    };

    bool triggered = false;
    int HeroXP = 10;

    static void DeclareFields(engine::FieldTable<XPTrigger>& table) {
        table.Field("triggered", &XPTrigger::triggered).Field("HeroXP", &XPTrigger::HeroXP);
    }

    void TriggerEnter(engine::Collider& other) override;

    SaveRecord SaveState() override { return SaveRecord::Of(TriggerData{triggered}); }
    void LoadState(const SaveRecord& state) override;
};

} // namespace game
