#pragma once
// The story's one-shot volumes. Each fires on the hero's first entry, switches its own collider
// off and is saved as spent, so a load switches it off again:
// - WizardEndTrigger switches on the closing scene's object (never again on a load);
// - TextTrigger shows its remark on the message line with "Secret";
// - CatTrigger lets the hero hear the cat ("Meow").

#include "engine/data/FieldTable.h"
#include "game/save/ISaveable.h"
#include "game/triggers/CollidableHero.h"

#include <string>

namespace game {

class WizardEndTrigger : public CollidableHero, public ISaveable {
public:
    struct TriggerData {
        bool triggered = false;
    };

    bool triggered = false;
    engine::Ref<engine::GameObject> Wizzard;

    static void DeclareFields(engine::FieldTable<WizardEndTrigger>& table) {
        table.Field("triggered", &WizardEndTrigger::triggered).Field("Wizzard", &WizardEndTrigger::Wizzard);
    }
    static void BindSaveFields(SaveBinding<WizardEndTrigger, TriggerData>& bind);

    void TriggerEnter(engine::Collider& other) override;
};

class TextTrigger : public CollidableHero, public ISaveable {
public:
    struct TriggerData {
        bool triggered = false;
    };

    std::string heroText;
    bool triggered = false;

    static void DeclareFields(engine::FieldTable<TextTrigger>& table) {
        table.Field("heroText", &TextTrigger::heroText).Field("triggered", &TextTrigger::triggered);
    }
    static void BindSaveFields(SaveBinding<TextTrigger, TriggerData>& bind);

    void TriggerEnter(engine::Collider& other) override;
};

class CatTrigger : public CollidableHero, public ISaveable {
public:
    struct TriggerData {
        bool triggered = false;
    };

    bool triggered = false;

    static void DeclareFields(engine::FieldTable<CatTrigger>& table) {
        table.Field("triggered", &CatTrigger::triggered);
    }
    static void BindSaveFields(SaveBinding<CatTrigger, TriggerData>& bind);

    void TriggerEnter(engine::Collider& other) override;
};

} // namespace game
