#pragma once
// Four levers on a wall, all off at first: each click within reach throws one. When they stand
// on, off, on, on, the wall sinks into the floor for good (with the puzzle's experience and a
// shake once it is down). The levers still move and sound afterwards; nothing more happens. Only
// the sunk wall is saved.

#include "engine/animation/Animator.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/doors/WallSinking.h"
#include "game/save/ISaveable.h"
#include "game/save/SaveBinding.h"

#include <array>

namespace game {

class LeverPuzzle : public engine::Component, public ISaveable {
public:
    struct MovingWallData {
        bool wallMoved = false;
    };

    engine::Ref<engine::GameObject> wallTransform;
    engine::Ref<engine::Animator> animator1, animator2, animator3, animator4;
    engine::Ref<engine::Collider> ButtonCollider1, ButtonCollider2, ButtonCollider3, ButtonCollider4;
    float delayBeforeMove = 1;  // seconds
    float distanceToMove = 4;   // scene units the wall sinks
    float timeDuringMoving = 3; // seconds
    float DistanceToButton = 4;
    int HeroXP = 0;
    std::array<bool, 4> leverOn{}; // lever n (index n − 1) stands on
    bool wallMoved = false;
    engine::Ref<engine::Camera> cam;

    static void DeclareFields(engine::FieldTable<LeverPuzzle>& table);
    static void BindSaveFields(SaveBinding<LeverPuzzle, MovingWallData>& bind) {
        bind.Field("wallMoved", &MovingWallData::wallMoved, &LeverPuzzle::wallMoved);
    }

    void Start() override;
    void Update() override;
    void TryWall();
    engine::Sequence MoveWall();

private:
    WallSinking sinking_;
};

} // namespace game
