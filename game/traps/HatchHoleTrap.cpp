/*
 * Plays the hero's fall as one sequence: freeze, tip the view, darken, move him to the target,
 * then restore the view and hand back control. The landing's outcome runs as a second sequence
 * beside it, so the hurt or the rope message comes after he can move again. With the default speed
 * he is held for about 1.2 s.
 */
#include "game/traps/HatchHoleTrap.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/flow/EasyFader.h"
#include "game/flow/GameManager.h"
#include "game/hero/GridCrawlerController.h"
#include "game/inventory/InventoryManager.h"
#include "game/messages/HeroText.h"
#include "game/traps/TrapHurt.h"
#include "game/traps/ViewTilt.h"

namespace game {

namespace {
constexpr float kTipDegrees = 20;
constexpr float kFadeSeconds = 0.5f;
constexpr double kDarkSeconds = 1;
constexpr double kRopeMessageAfter = 1;
constexpr double kFallToDamage = 0.3;
} // namespace

void HatchHoleTrap::Start() {
    Hero = world().FindWithTag("Hero");
    Camera = world().FindWithTag("MainCamera");
}

void HatchHoleTrap::TriggerEnter(engine::Collider&) {
    StartSequence(Fall());
}

TrapState HatchHoleTrap::CurrentTrapState() const {
    if (falling_) return TrapState::moving;
    const auto* volume = GetComponent<engine::Collider>();
    return volume && volume->Enabled() ? TrapState::armed : TrapState::resting;
}

engine::Sequence HatchHoleTrap::Fall() {
    falling_ = true;
    GameManager::HoldPlayerInput(*this, true);
    // Taken before the tilt, so the view can be put back exactly after the landing.
    const engine::Vector3 viewBefore = Camera ? Camera->transform().EulerAngles() : engine::Vector3(0);
    co_await RotateCamera(Speed);
    EasyFader::FadeIn(world(), EasyFader::kBlack, kFadeSeconds);
    // The fade is not awaited; it takes 0.5 s of this second, so the hero is moved while the
    // screen is fully dark.
    co_await engine::WaitSeconds(kDarkSeconds);
    if (Hero && Target) Hero->transform().SetPosition(Target->transform().Position());
    PlayTrapSound("WallBump");
    // Started rather than awaited, because waiting would hold the hero and the dark screen for the
    // length of the outcome.
    StartSequence(HeroHurt(TrapDamage));
    if (Camera) Camera->transform().SetEulerAngles(viewBefore);
    EasyFader::FadeOut(world(), EasyFader::kBlack, kFadeSeconds);
    // This must follow the move, so that the tile checked is the one he landed on.
    if (GridCrawlerController::Instance) GridCrawlerController::Instance->CheckMapTile();
    GameManager::HoldPlayerInput(*this, false);
    falling_ = false;
}

engine::Sequence HatchHoleTrap::RotateCamera(float duration) {
    co_await TiltView(Camera, kTipDegrees, duration);
}

engine::Sequence HatchHoleTrap::HeroHurt(float Damage) {
    // The rope is looked for at the landing, not at the hatch; without an inventory he counts as
    // having none and is hurt.
    keySuccess = InventoryManager::Instance && InventoryManager::Instance->CheckItem(kRopeItem, false);
    if (keySuccess) {
        co_await engine::WaitSeconds(kRopeMessageAfter);
        if (HeroText::Instance) HeroText::Instance->hero("You use the rope and climb down the pit", 0.5f);
    } else {
        co_await engine::WaitSeconds(kFallToDamage);
        HurtHero(Damage);
    }
}

} // namespace game
