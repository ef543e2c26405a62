#include "game/doors/Rocks.h"

#include "game/ambient/Shaker.h"
#include "game/audio/AudioManager.h"
#include "game/messages/HeroText.h"

namespace game {

void Rocks::BindSaveFields(SaveBinding<Rocks, TriggerData>& bind) {
    bind.Field("triggered", &TriggerData::triggered, &Rocks::triggered).AfterLoad([](Rocks& rocks) {
        if (rocks.triggered) rocks.LeaveFallen();
    });
}

void Rocks::TriggerEnter(engine::Collider&) {
    if (triggered) return;
    triggered = true;
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D("Rocks");
    LeaveFallen();
    if (Shaker::Instance) Shaker::Instance->Shake(0.5f, 0.03f);
    if (HeroText::Instance) HeroText::Instance->hero("Damned! I'm trapped!", 0.5f);
}

// Spent for good: the volume off, so the fall happens once, and the pile in its cell.
void Rocks::LeaveFallen() {
    if (auto* volume = GetComponent<engine::Collider>()) volume->SetEnabled(false);
    if (RockPile) RockPile->SetActive(true);
}

} // namespace game
