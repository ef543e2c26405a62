#pragma once
// Magic footprints: while the footprint spell runs, every finished step of the hero leaves a
// glowing mark on the floor of his cell (FootPrints places it below the object tagged
// "TmpClones"), and each mark counts its life down and goes (FootStep). Marks are saved.
// The spell caster answers whether the spell runs; this folder includes none of its.

#include "engine/core/Component.h"
#include "engine/core/Provider.h"
#include "engine/data/FieldTable.h"
#include "game/save/ISaveable.h"

#include <string>

namespace game {

class FootPrints : public engine::Component {
public:
    static constexpr float kBelowHero = 1.99f;

    static inline engine::Ref<FootPrints> Instance;
    // Whether the magic footprint effect runs; false unanswered.
    static inline engine::Provider<bool> magicFootPrintActive;

    std::string footPrintPrefab;
    engine::Ref<engine::GameObject> TmpClones;

    static void DeclareFields(engine::FieldTable<FootPrints>& table) {
        table.Field("footPrintPrefab", &FootPrints::footPrintPrefab)
            .Field("TmpClones", &FootPrints::TmpClones);
    }

    // Called at the end of every step that does not end over a pit.
    void MagicFootPrints(engine::GameObject& Hero);

    void Awake() override;
    void Start() override;

private:
    engine::Sequence PlaceFootPrint(engine::Ref<engine::GameObject> Hero);
};

class FootStep : public engine::Component, public ISaveable {
public:
    struct FootStepData {
        float TimeToLive = 0;
    };

    float TimeToLive = 60; // seconds of life left

    static void DeclareFields(engine::FieldTable<FootStep>& table) {
        table.Field("TimeToLive", &FootStep::TimeToLive);
    }
    static void BindSaveFields(SaveBinding<FootStep, FootStepData>& bind);

    void Start() override;

private:
    engine::Sequence Life();
};

} // namespace game
