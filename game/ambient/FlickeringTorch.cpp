#include "game/ambient/FlickeringTorch.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/ambient/LightNearCamera.h"

namespace game {

namespace {
constexpr float kNoiseRows = 65535;
}

void FlickeringTorch::Start() {
    random = Dice().Range(0.0f, kNoiseRows);
    if (!lt) lt = GetComponentInChildren<engine::Light>();
    cam = world().FindWithTag("MainCamera");
}

void FlickeringTorch::Update() {
    LightOnlyNearCamera(lt.Get(), cam.Get(), transform().Position());
}

void FlickeringTorch::FixedUpdate() {
    // A light gone out far from the camera flickers on from the next step after it comes back.
    if (!lt || !lt->Enabled()) return;
    const float noise = engine::Clamp01(engine::PerlinNoise(random, rate * Time().Now()));
    lt->intensity = minIntensity + noise * (maxIntensity - minIntensity);
}

} // namespace game
