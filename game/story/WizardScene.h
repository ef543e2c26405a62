#pragma once
// What the wizard's two scenes share: the volume that starts the scene on the hero's first entry,
// the wizard's panel shown and the HUD hidden with the hero frozen, the hero turned to face the
// way the scene object is turned, the puff in which the wizard (or the cat) comes and goes, the
// spoken lines, and parking the scene object out of the way once it has played. A scene saved as
// played is parked again at once when loaded.

#include "engine/animation/Animator.h"
#include "engine/data/FieldTable.h"
#include "game/save/ISaveable.h"
#include "game/triggers/CollidableHero.h"

#include <string>

namespace game {

class WizardScene : public CollidableHero, public ISaveable {
public:
    static constexpr float kLineFade = 0.5f;
    static constexpr double kLineSeconds = 6;
    static constexpr double kPuffLife = 0.5;

    bool Activated = false;
    std::string Appear; // template of the puff
    engine::Ref<engine::GameObject> WizardSprite;
    engine::Ref<engine::GameObject> Hero;       // empty: the movement controller's hero
    engine::Ref<engine::GameObject> WizardText; // empty: the object of WizText's instance
    engine::Vector3 blackHole{0, -100, 0};

    void TriggerEnter(engine::Collider& other) override;

protected:
    template <class Scene> static void DeclareSceneFields(engine::FieldTable<Scene>& table) {
        table.Field("Activated", &Scene::Activated)
            .Field("Appear", &Scene::Appear)
            .Field("WizardSprite", &Scene::WizardSprite)
            .Field("Hero", &Scene::Hero)
            .Field("WizardText", &Scene::WizardText)
            .Field("blackHole", &Scene::blackHole);
    }

    virtual engine::Sequence ActivateWiz() = 0;

    // Shows the wizard's panel, hides the HUD and freezes the hero.
    void BeginScene();
    // Lets the hero go again, the HUD back and the panel blank and hidden.
    void EndScene();
    void ShowPanel(bool shown);
    engine::Sequence TurnHero();
    // The puff one unit above the scene object, with "EnemyDie"; then waits `wait` seconds.
    engine::Sequence Puff(double wait);
    void Line(const std::string& text);
    void Speak(const std::string& text); // "WizardSpeak", then the line
    void Park();
    static void PlaySound(const char* name);
    static void PlayState(engine::Animator* animator, const char* state);
    static void Show(engine::GameObject* sprite, bool shown);

    // After a load: a scene that has played stays parked.
    void ParkIfPlayed();
    // What the played scene leaves, at once: the hero turned the way the scene faces him, the
    // scene counted as played and parked. A skipped scene leaves the same.
    void LeaveAsPlayed();
    // The `Hero` field, else the movement controller's hero, else the object tagged "Hero".
    engine::GameObject* TheHero() const;
};

} // namespace game
