#pragma once
// The tornado: every `period` seconds it looks along its own four directions for an enemy within
// `castDistance` and hops one cell toward the first it sees. Its damage comes from the area spell
// on the same object.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"

namespace game {

class HeroTornadoSpell : public engine::Component {
public:
    float nextActionTime = 0;
    float period = 2;
    float moveDuration = 1;
    int moveStep = 4;
    float castDistance = 8;

    static void DeclareFields(engine::FieldTable<HeroTornadoSpell>& table) {
        table.Field("nextActionTime", &HeroTornadoSpell::nextActionTime)
            .Field("period", &HeroTornadoSpell::period)
            .Field("moveDuration", &HeroTornadoSpell::moveDuration)
            .Field("moveStep", &HeroTornadoSpell::moveStep)
            .Field("castDistance", &HeroTornadoSpell::castDistance);
    }

    void Update() override;
    void LookAround();
    engine::Sequence Hop(engine::Vector3 target);
};

} // namespace game
