/*
 * Turns a click on either wall button into a pressed texture, a sound and a toggle of the door.
 */
#include "game/doors/DoorButton.h"

#include "engine/render/MeshRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/world/ClickTest.h"

namespace game {

void DoorButton::DeclareFields(engine::FieldTable<DoorButton>& table) {
    DeclareToggleFields(table);
    table.Field("ButtonWall1", &DoorButton::ButtonWall1)
        .Field("ButtonWall2", &DoorButton::ButtonWall2)
        .Field("ButtonCollider1", &DoorButton::ButtonCollider1)
        .Field("ButtonCollider2", &DoorButton::ButtonCollider2)
        .Field("Textures", &DoorButton::Textures);
}

void DoorButton::Pressed(const engine::Ray& ray) {
    // Stays null when the ray hits neither collider, so a click elsewhere does nothing. Button 2
    // is tested only if button 1 was missed, so one click toggles once.
    const engine::Ref<engine::GameObject>* pressed = nullptr;
    if (RayHits(ray, ButtonCollider1.Get(), DistanceToButton))
        pressed = &ButtonWall1;
    else if (RayHits(ray, ButtonCollider2.Get(), DistanceToButton, false))
        pressed = &ButtonWall2;
    if (!pressed) return;
    ShowButton(*pressed, 1);
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D("Button");
    Toggle();
}

// Which button was pressed isn't kept, so both are reset.
void DoorButton::LeavesAtRest() {
    ShowButton(ButtonWall1, 0);
    ShowButton(ButtonWall2, 0);
}

// A missing wall, texture or renderer leaves the look unchanged; the door still works.
void DoorButton::ShowButton(const engine::Ref<engine::GameObject>& wall, std::size_t texture) {
    if (!wall || texture >= Textures.size()) return;
    if (auto* renderer = wall->GetComponent<engine::MeshRenderer>())
        renderer->material.texture = Textures[texture];
}

} // namespace game
