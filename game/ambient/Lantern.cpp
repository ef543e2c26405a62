/*
 * Finds a light and the main camera at start, then switches the light by their distance on each
 * update.
 */
#include "game/ambient/Lantern.h"

#include "engine/core/World.h"
#include "game/ambient/LightNearCamera.h"

namespace game {

void Lantern::Start() {
    // A light already set, for example from data, is kept.
    if (!lt) lt = GetComponentInChildren<engine::Light>();
    cam = world().FindWithTag("MainCamera");
}

void Lantern::Update() {
    LightOnlyNearCamera(lt.Get(), cam.Get(), transform().Position());
}

} // namespace game
