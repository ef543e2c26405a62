#include "game/hero/FootPrints.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "game/save/SaveBinding.h"

namespace game {

void FootPrints::Awake() {
    Instance = this;
}

void FootPrints::Start() {
    if (!TmpClones) TmpClones = world().FindWithTag("TmpClones");
}

void FootPrints::MagicFootPrints(engine::GameObject& Hero) {
    StartSequence(PlaceFootPrint(&Hero));
}

engine::Sequence FootPrints::PlaceFootPrint(engine::Ref<engine::GameObject> Hero) {
    if (!magicFootPrintActive.Get(false) || !Hero) co_return;
    const engine::Transform& hero = Hero->transform();
    const engine::Vector3 at = hero.Position() - engine::Vector3(0, kBelowHero, 0);
    world().Instantiate(footPrintPrefab, at, engine::EulerToQuaternion(hero.EulerAngles()), TmpClones.Get());
    co_await engine::NextFrame();
}

void FootStep::BindSaveFields(SaveBinding<FootStep, FootStepData>& bind) {
    bind.Field("TimeToLive", &FootStepData::TimeToLive, &FootStep::TimeToLive);
}

void FootStep::Start() {
    StartSequence(Life());
}

// Starts from the life left at start-up (a loaded mark's saved life) and keeps TimeToLive
// falling with the timer, so a save records what is left.
engine::Sequence FootStep::Life() {
    float timer = TimeToLive;
    while (timer >= 0) {
        co_await engine::WaitSeconds(1);
        TimeToLive -= 1;
        timer -= 1;
    }
    world().Destroy(&gameObject());
}

} // namespace game
