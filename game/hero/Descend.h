#pragma once
// Stairs down: the screen goes black, the hero stands on `Target` (the next level's landing),
// and the screen clears again.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "game/triggers/CollidableHero.h"

namespace game {

class Descend : public CollidableHero {
public:
    engine::Ref<engine::GameObject> Target;
    engine::Ref<engine::GameObject> Hero;

    static void DeclareFields(engine::FieldTable<Descend>& table) { table.Field("Target", &Descend::Target); }

    void Start() override;
    void TriggerEnter(engine::Collider& other) override;
    engine::Sequence Load();
};

} // namespace game
