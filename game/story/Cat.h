#pragma once
// One of the wizard's lost cat's meetings with the hero: the first time he enters its volume the
// cat plays its little scene and walks off out of sight, leading him on. Scene 1: it walks one
// cell to its right, sits, meows, waits and walks four cells further right. Scene 2: it meows,
// waits and trots two cells straight ahead, seen from behind. Then it is parked out of the way,
// and a load of a save in which it had gone parks it again.

#include "engine/animation/Animator.h"
#include "engine/data/FieldTable.h"
#include "game/save/ISaveable.h"
#include "game/triggers/CollidableHero.h"

namespace game {

class Cat : public CollidableHero, public ISaveable {
public:
    struct CatData {
        bool Activated = false;
    };

    engine::Ref<engine::Animator> animator; // "Cat-Walk", "Cat-Sitting", "Cat-Idle", "Cat-Behind"
    bool Activated = false;
    float distanceToMove = 4; // one walk unit: a cell
    float timeDuringMove = 3; // seconds for one walk unit
    int AnimSet = 0;          // the scene: 1 or 2; any other value plays none
    engine::Vector3 startPosition{0, 0, 0};
    engine::Vector3 endPosition{0, 0, 0};
    float moveComplete = 0; // the current walk's fraction
    engine::Vector3 blackHole{0, -100, 0};

    static void DeclareFields(engine::FieldTable<Cat>& table) {
        table.Field("animator", &Cat::animator)
            .Field("Activated", &Cat::Activated)
            .Field("distanceToMove", &Cat::distanceToMove)
            .Field("timeDuringMove", &Cat::timeDuringMove)
            .Field("AnimSet", &Cat::AnimSet)
            .Field("blackHole", &Cat::blackHole);
    }
    static void BindSaveFields(SaveBinding<Cat, CatData>& bind);

    void TriggerEnter(engine::Collider& other) override;
    engine::Sequence ActivateCat1();
    engine::Sequence ActivateCat2();

private:
    // Walks `cells` walk units along `direction` in `duration` seconds, playing `state` as it starts.
    engine::Sequence Walk(const engine::Vector3& direction, float cells, float duration, const char* state);
    void PlayState(const char* state);
    void Park();
};

} // namespace game
