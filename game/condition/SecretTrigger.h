#pragma once
// A secret place: the first time the hero walks in, his message line tells him what he found,
// "Secret" sounds, and two seconds later he gains its experience and the secrets total counts
// one more. It is spent from the moment he enters, so entering twice counts once.

#include "engine/data/FieldTable.h"
#include "game/save/ISaveable.h"
#include "game/triggers/CollidableHero.h"

#include <string>

namespace game {

class SecretTrigger : public CollidableHero, public ISaveable {
public:
    struct TriggerData {
        bool triggered = false;
    };

    static constexpr float kRewardDelay = 2;

    std::string heroText;
    bool triggered = false;
    int HeroXP = 10;

    static void DeclareFields(engine::FieldTable<SecretTrigger>& table) {
        table.Field("heroText", &SecretTrigger::heroText)
            .Field("triggered", &SecretTrigger::triggered)
            .Field("HeroXP", &SecretTrigger::HeroXP);
    }
    static void BindSaveFields(SaveBinding<SecretTrigger, TriggerData>& bind);

    void TriggerEnter(engine::Collider& other) override;
    engine::Sequence FoundSecret();
};

} // namespace game
