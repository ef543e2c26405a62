#pragma once
// A teleporter on the grid: stepping in locks the hero, and after `Delay` seconds he stands on
// `Target` with a flash there; `Delay` seconds later he can move again.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "game/triggers/CollidableHero.h"

#include <string>

namespace game {

class Teleporter : public CollidableHero {
public:
    float Delay = 0.4f;
    engine::Ref<engine::GameObject> Target;
    std::string flashPrefab;
    engine::Ref<engine::GameObject> Hero;

    static void DeclareFields(engine::FieldTable<Teleporter>& table) {
        table.Field("Delay", &Teleporter::Delay)
            .Field("Target", &Teleporter::Target)
            .Field("flashPrefab", &Teleporter::flashPrefab);
    }

    void Start() override;
    void TriggerEnter(engine::Collider& other) override;
    engine::Sequence Teleport();
};

} // namespace game
