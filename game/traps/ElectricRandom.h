#pragma once
// An electric barrier that flickers: `Electric` goes off and on by turns, each phase lasting a
// random 0.5 to 2.5 s. The first switch turns it off.

#include "engine/data/FieldTable.h"
#include "game/triggers/CollidableHero.h"

namespace game {

class ElectricRandom : public CollidableHeroAndEnemy {
public:
    engine::Ref<engine::GameObject> Electric;
    float timeleft = 0;
    float updateInterval = 0;
    bool x = false; // what the next switch applies

    static void DeclareFields(engine::FieldTable<ElectricRandom>& table) {
        table.Field("Electric", &ElectricRandom::Electric);
    }

    void Start() override;
    void Update() override;

private:
    void DrawPhase();
};

} // namespace game
