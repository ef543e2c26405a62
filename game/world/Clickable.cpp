/*
 * Polls for a click every frame and hands a hit to the OnClick of the derived class. Start fetches
 * the camera and collider that the test depends on, so a derived class that overrides Start must
 * still call this one.
 */
#include "game/world/Clickable.h"

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/world/ClickTest.h"

namespace game {

void Clickable::Start() {
    cam = engine::Camera::Main(world());
    TriggerCollider = GetComponent<engine::Collider>();
}

void Clickable::Update() {
    if (ClickedThisFrame()) OnClick();
}

bool Clickable::ClickedThisFrame() const {
    const std::optional<engine::Ray> ray = DungeonPressRay(world(), cam.Get());
    return ray && RayHits(*ray, TriggerCollider.Get(), DistanceToObject);
}

void Clickable::HideFromWorld() {
    // TriggerCollider is filled only in Start, so the lookup below covers a call that comes
    // earlier.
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
