#pragma once
// A door with a button on the wall at each side: a click shows the button pressed, plays
// "Button" and opens or shuts the door; both buttons come up again when the leaf is at rest.

#include "game/doors/ToggleDoor.h"

#include <string>
#include <vector>

namespace game {

class DoorButton : public ToggleDoor {
public:
    struct DoorData {
        bool doorOpen = false;
    };

    engine::Ref<engine::GameObject> ButtonWall1, ButtonWall2; // their renderers show the buttons
    engine::Ref<engine::Collider> ButtonCollider1, ButtonCollider2;
    std::vector<std::string> Textures; // 0 button up, 1 pressed

    DoorButton() : ToggleDoor(LeafLayout::Rising) {}

    static void DeclareFields(engine::FieldTable<DoorButton>& table);
    static void BindSaveFields(SaveBinding<DoorButton, DoorData>& bind) { BindDoorOpen(bind); }

protected:
    void Pressed(const engine::Ray& ray) override;
    void LeavesAtRest() override;

private:
    void ShowButton(const engine::Ref<engine::GameObject>& wall, std::size_t texture);
};

} // namespace game
