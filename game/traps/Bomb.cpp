/*
 * Runs a bomb from the hero's touch to its disappearance as one sequence, while the trigger
 * reports keep HeroNearBomb up to date beside it. bombActived marks the fuse as lit and is not
 * cleared here, so gone_ tells a spent bomb from a ticking one.
 */
#include "game/traps/Bomb.h"

#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/save/SaveBinding.h"
#include "game/traps/TrapHurt.h"

namespace game {

namespace {
constexpr double kFuseSeconds = 2.3;
constexpr double kBlastToHit = 1;
constexpr double kAfterHit = 1;
} // namespace

void Bomb::TriggerEnter(engine::Collider&) {
    // The hero stands in the volume from this frame on; stay reports only begin with the next one.
    HeroNearBomb = true;
    if (!bombActived) StartSequence(BombExplode());
}

TrapState Bomb::CurrentTrapState() const {
    if (gone_) return TrapState::off;
    return bombActived ? TrapState::armed : TrapState::resting;
}

engine::Sequence Bomb::BombExplode() {
    bombActived = true;
    PlayTrapClip(*this, BombAudio.Get(), TickTock);
    co_await engine::WaitSeconds(kFuseSeconds);
    if (animator) animator->Play("BombExplode");
    co_await engine::WaitSeconds(kBlastToHit);
    // Only the hero's place at this moment counts, 3.3 s after the touch, so he may leave and
    // return before it. A hit delays HideBomb by another second, to 4.3 s.
    if (HeroNearBomb) co_await HeroHurt(TrapDamage);
    HideBomb();
}

engine::Sequence Bomb::HeroHurt(float Damage) {
    HurtHero(Damage);
    co_await engine::WaitSeconds(kAfterHit);
}

void Bomb::HideBomb() {
    gone_ = true;
    if (auto* picture = GetComponent<engine::SpriteRenderer>()) picture->SetEnabled(false);
    if (auto* volume = GetComponent<engine::Collider>()) volume->SetEnabled(false);
}

void Bomb::BindSaveFields(SaveBinding<Bomb, BombData>& bind) {
    bind.Field("bombActived", &BombData::bombActived, &Bomb::bombActived).AfterLoad([](Bomb& bomb) {
        // The fuse is not resumed after a load; a lit bomb goes straight to its spent state.
        if (bomb.bombActived) bomb.HideBomb();
    });
}

} // namespace game
