#pragma once
// A door with three empty sockets in the wall beside it. A click on an empty socket asks the bag
// for that socket's gem (item IDs 148, 149 and 150): set, it shows in the socket; missing, the
// hero is told to find something that fits. The third gem set raises the leaf for good and
// grants the door's experience.

#include "engine/core/Sequence.h"
#include "engine/render/Camera.h"
#include "game/doors/DoorLeaves.h"
#include "game/save/ISaveable.h"

#include <string>
#include <vector>

namespace game {

class DoorGems : public engine::Component, public DoorLeaves, public ISaveable {
public:
    static constexpr int kFirstGemID = 148; // socket n asks for item 147 + n

    struct DoorData {
        bool doorOpen = false;
        bool Gem1 = false, Gem2 = false, Gem3 = false;
    };

    engine::Ref<engine::GameObject> Gem1Wall, Gem2Wall, Gem3Wall; // their renderers show the sockets
    engine::Ref<engine::Collider> Gem1Collider, Gem2Collider, Gem3Collider;
    std::vector<std::string> Textures; // 1, 3, 5: socket 1, 2, 3 holding its gem
    float DistanceToGem = 5;
    int HeroXP = 0;
    bool Gem1 = false, Gem2 = false, Gem3 = false;
    bool keySuccess = false; // the bag's last answer
    engine::Ref<engine::Camera> cam;

    static void DeclareFields(engine::FieldTable<DoorGems>& table);
    static void BindSaveFields(SaveBinding<DoorGems, DoorData>& bind);

    void Start() override;
    void Update() override;
    void TryDoor();
    engine::Sequence OpenDoor();

private:
    struct Socket {
        bool DoorGems::*filled;
        engine::Ref<engine::GameObject> DoorGems::*wall;
        engine::Ref<engine::Collider> DoorGems::*collider;
    };
    static const Socket kSockets[3];
    void ShowGem(int socket);
};

} // namespace game
