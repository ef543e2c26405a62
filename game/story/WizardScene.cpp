/*
 * Runs the parts common to the wizard's scenes. The hero's entry sets Activated and starts the
 * derived class's ActivateWiz, which calls back into these helpers for the freeze, the turn, the
 * puffs, the lines and the parking. Activated is the state that lasts: it blocks a second run and
 * decides after a load whether the object is parked. The HUD, text panel, compass and audio are
 * reached through instances that are tested first, so a scene lacking one of them still plays
 * through.
 */
#include "game/story/WizardScene.h"

#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/HideUI.h"
#include "game/hero/CardinalPoints.h"
#include "game/hero/GridCrawlerController.h"
#include "game/story/WizText.h"

namespace game {

namespace {
constexpr float kTurnSpeed = 2; // the turn's factor grows by this much a second
const engine::Vector3 kPuffRise{0, 1, 0};

void HideHud(bool hidden) {
    if (HideUI::Instance) HideUI::Instance->HideUIPanel(hidden);
}
} // namespace

void WizardScene::TriggerEnter(engine::Collider&) {
    if (Activated) return;
    // Set before the sequence starts, so that leaving and re-entering the volume while the scene
    // runs cannot start a second one.
    Activated = true;
    StartSequence(ActivateWiz());
}

void WizardScene::ShowPanel(bool shown) {
    engine::GameObject* panel = WizardText.Get();
    if (!panel && WizText::Instance) panel = &WizText::Instance->gameObject();
    if (panel) panel->SetActive(shown);
}

void WizardScene::BeginScene() {
    ShowPanel(true);
    HideHud(true);
    // The hold is taken in this scene's name, and EndScene releases it with the same object; a
    // scene that skips EndScene leaves the hero held.
    GameManager::HoldPlayerInput(*this, true);
}

void WizardScene::EndScene() {
    GameManager::HoldPlayerInput(*this, false);
    HideHud(false);
    if (WizText::Instance) WizText::Instance->wiz("", 0);
    ShowPanel(false);
}

engine::GameObject* WizardScene::TheHero() const {
    if (engine::GameObject* hero = Hero.Get()) return hero;
    if (GridCrawlerController::Instance) return &GridCrawlerController::Instance->gameObject();
    return world().FindWithTag("Hero"); // before the controller has woken
}

void WizardScene::LeaveAsPlayed() {
    Activated = true;
    // With no hero found the turn is skipped, but the scene still counts as played and is parked.
    if (engine::GameObject* hero = TheHero()) {
        hero->transform().SetRotation(transform().Rotation());
        if (CardinalPoints::Instance) CardinalPoints::Instance->NewDirection(hero->transform());
    }
    Park();
}

engine::Sequence WizardScene::TurnHero() {
    engine::GameObject* hero = TheHero();
    if (!hero) co_return;
    // Held as a Ref and tested again after each frame, because the hero may be gone before the
    // turn ends.
    engine::Ref<engine::GameObject> turning = hero;
    const engine::Quaternion target = transform().Rotation();
    const double start = Time().time;
    float factor = 0;
    while (factor < 1 && turning) {
        factor = std::min(1.0f, kTurnSpeed * static_cast<float>(Time().time - start));
        engine::Transform& place = turning->transform();
        // Each step blends from the current rotation, not the starting one, so the turn closes in
        // faster than the factor alone suggests. The factor is 0 on the first pass, 0.5 after 0.25
        // s and 1 after 0.5 s, when the exact target is set and no blending error remains.
        place.SetRotation(factor < 1 ? engine::Nlerp(place.Rotation(), target, factor) : target);
        co_await engine::NextFrame();
    }
    // The turn is no step of the movement controller, so the compass hears of it here.
    if (turning && CardinalPoints::Instance) CardinalPoints::Instance->NewDirection(turning->transform());
}

// An empty template leaves out the picture but keeps the sound and the wait, so the scene's timing
// holds. The puff outlives a short wait: after Puff(0.3) it stays another 0.2 s, covering the
// sprite shown next.
engine::Sequence WizardScene::Puff(double wait) {
    if (!Appear.empty()) {
        if (engine::GameObject* puff =
                world().Instantiate(Appear, transform().Position() + kPuffRise, transform().Rotation()))
            world().Destroy(puff, kPuffLife);
    }
    PlaySound("EnemyDie");
    co_await engine::WaitSeconds(wait);
}

void WizardScene::Line(const std::string& text) {
    if (WizText::Instance) WizText::Instance->wiz(text, kLineFade);
}

void WizardScene::Speak(const std::string& text) {
    PlaySound("WizardSpeak");
    Line(text);
}

void WizardScene::Park() {
    transform().SetPosition(blackHole);
}

void WizardScene::ParkIfPlayed() {
    if (Activated) Park();
}

void WizardScene::PlaySound(const char* name) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D(name);
}

void WizardScene::PlayState(engine::Animator* animator, const char* state) {
    if (animator) animator->Play(state);
}

void WizardScene::Show(engine::GameObject* sprite, bool shown) {
    if (sprite) sprite->SetActive(shown);
}

} // namespace game
