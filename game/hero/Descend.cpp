/*
 * Moves the hero to another place behind a black screen, holding him locked from the moment he
 * touches the trigger until he has been placed.
 */
#include "game/hero/Descend.h"

#include "engine/core/World.h"
#include "game/flow/EasyFader.h"
#include "game/hero/GridCrawlerController.h"

namespace game {

namespace {
constexpr float kFadeSeconds = 0.5f;
}

void Descend::Start() {
    Hero = world().FindWithTag("Hero");
}

void Descend::TriggerEnter(engine::Collider&) {
    StartSequence(Load());
}

engine::Sequence Descend::Load() {
    // Locking also stops the step that brought the hero here, which could otherwise go on moving
    // him after he is placed.
    if (GridCrawlerController::Instance) GridCrawlerController::Instance->SetLocked();
    EasyFader::FadeIn(world(), EasyFader::kBlack, kFadeSeconds);
    co_await engine::WaitSeconds(kFadeSeconds);
    if (Hero && Target) Hero->transform().SetPosition(Target->transform().Position());
    EasyFader::FadeOut(world(), EasyFader::kBlack, kFadeSeconds);
    // No step ends on the new cell, so the map has to be told of it here.
    if (GridCrawlerController::Instance) {
        GridCrawlerController::Instance->SetIdle();
        GridCrawlerController::Instance->CheckMapTile();
    }
}

} // namespace game
