#pragma once
// A rock fall: the first time the hero walks into the volume, rocks come down behind him and
// block the way for good, with a rumble, a shake and his curse. After a load a fallen pile is
// simply there.

#include "engine/data/FieldTable.h"
#include "game/save/ISaveable.h"
#include "game/save/SaveBinding.h"
#include "game/triggers/CollidableHero.h"

namespace game {

class Rocks : public CollidableHero, public ISaveable {
public:
    struct TriggerData {
        bool triggered = false;
    };

    engine::Ref<engine::GameObject> RockPile; // inactive until the fall; blocks its cell
    bool triggered = false;

    static void DeclareFields(engine::FieldTable<Rocks>& table) {
        table.Field("RockPile", &Rocks::RockPile).Field("triggered", &Rocks::triggered);
    }
    static void BindSaveFields(SaveBinding<Rocks, TriggerData>& bind);

    void TriggerEnter(engine::Collider&) override;

private:
    void LeaveFallen();
};

} // namespace game
