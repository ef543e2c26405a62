#pragma once
// A wall with a hidden button in it: a click on the button within reach shows it pressed, and a
// moment later the wall sinks into the floor for good, with a shake once it is down. A wall saved
// while waiting or sinking comes back sunk, its button up.

#include "engine/core/Sequence.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/doors/WallSinking.h"
#include "game/save/ISaveable.h"
#include "game/save/SaveBinding.h"

#include <string>
#include <vector>

namespace game {

class MovingWall : public engine::Component, public ISaveable {
public:
    struct MovingWallData {
        bool wallMoved = false;
    };

    engine::Ref<engine::GameObject> wallTransform;
    engine::Ref<engine::GameObject> HiddenButtonWall;
    std::vector<std::string> Textures; // 0 button up, 1 pressed
    engine::Ref<engine::Collider> ButtonCollider1;
    float DistanceToButton = 4;
    float delayBeforeMove = 1;  // seconds
    float distanceToMove = 4;   // scene units the wall sinks
    float timeDuringMoving = 3; // seconds
    bool wallMoved = false;
    engine::Ref<engine::MeshRenderer> HiddenButtonRenderer;
    engine::Ref<engine::Camera> cam;

    static void DeclareFields(engine::FieldTable<MovingWall>& table);
    static void BindSaveFields(SaveBinding<MovingWall, MovingWallData>& bind) {
        bind.Field("wallMoved", &MovingWallData::wallMoved, &MovingWall::wallMoved);
    }

    void Start() override;
    void Update() override;
    engine::Sequence MoveWall();

private:
    void ShowButton(std::size_t texture);
    WallSinking sinking_;
};

} // namespace game
