/*
 * Turns a press of the primary button into a call of OnClick after a chain of tests that ends in a
 * ray cast. Start must have found the camera and the collider first, as without either one a click
 * is ignored.
 */
#include "game/world/Clickable.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GameManager.h"

namespace game {

void Clickable::Start() {
    cam = engine::Camera::Main(world());
    TriggerCollider = GetComponent<engine::Collider>();
}

void Clickable::Update() {
    if (ClickedThisFrame()) OnClick();
}

bool Clickable::ClickedThisFrame() const {
    const engine::Input& input = world().System<engine::Input>();
    if (!input.GetMouseButtonDown(0)) return false;
    // Without a GameManager, input counts as not frozen.
    if (GameManager::Instance && GameManager::Instance->freezePlayerInput) return false;
    if (!cam || !TriggerCollider) return false;
    const engine::Ray ray = cam->ScreenPointToRay(input.MousePosition());
    // A press on the HUD or a page is for the UI, not for what lies behind it.
    if (const auto* events = world().FindSystem<engine::EventSystem>();
        events && (events->SelectedObject() || events->IsPointerOverUI()))
        return false;
    engine::RaycastHit hit;
    // The reach is measured along the ray from the camera: at the default of 4, a collider first
    // hit 5 units away does not react.
    return TriggerCollider->Raycast(ray, hit, DistanceToObject) && hit.object &&
           !hit.object->CompareTag("UI");
}

void Clickable::HideFromWorld() {
    // The fallback looks the collider up again, for a call that comes before Start has set the
    // reference.
    if (TriggerCollider)
        TriggerCollider->SetEnabled(false);
    else if (auto* collider = GetComponent<engine::Collider>())
        collider->SetEnabled(false);
    if (auto* picture = GetComponentInChildren<engine::SpriteRenderer>(true)) picture->SetEnabled(false);
}

void Clickable::PlayAndHide(const std::string& sound) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D(sound);
    HideFromWorld();
}

} // namespace game
