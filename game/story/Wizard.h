#pragma once
// The opening scene: the first time the hero stands in this volume the wizard appears in a puff
// before him, asks his apprentice to find his lost cat, and vanishes again.

#include "game/story/WizardScene.h"

namespace game {

class Wizard : public WizardScene {
public:
    struct WizData {
        bool Activated = false;
    };

    // A start straight into the dungeon for walking and testing (`--skip-opening`): every opening
    // scene counts as played from the start.
    static inline bool skipOpening = false;

    engine::Ref<engine::Animator> animator; // states "Attack" and "Idle"

    static void DeclareFields(engine::FieldTable<Wizard>& table) {
        DeclareSceneFields(table);
        table.Field("animator", &Wizard::animator);
    }
    static void BindSaveFields(SaveBinding<Wizard, WizData>& bind);

    void Awake() override;

protected:
    engine::Sequence ActivateWiz() override;
};

// The closing scene, on an object the closing trigger switches on: the lost cat sits before the
// hero, meows, vanishes in a puff and the wizard stands in its place; he tells his apprentice the
// search was his final test, vanishes, and the screen fades to the outro. The hero stays frozen
// and the HUD hidden to the end.
class WizardEnd : public WizardScene {
public:
    struct WizData {
        bool Activated = false;
    };

    engine::Ref<engine::Animator> wizAnimator; // "Attack" and "Idle"
    engine::Ref<engine::Animator> catAnimator; // "Cat-Sitting" and "Cat-Idle"
    engine::Ref<engine::GameObject> CatSprite;

    static void DeclareFields(engine::FieldTable<WizardEnd>& table) {
        DeclareSceneFields(table);
        table.Field("wizAnimator", &WizardEnd::wizAnimator)
            .Field("catAnimator", &WizardEnd::catAnimator)
            .Field("CatSprite", &WizardEnd::CatSprite);
    }
    static void BindSaveFields(SaveBinding<WizardEnd, WizData>& bind);

protected:
    engine::Sequence ActivateWiz() override;
};

} // namespace game
