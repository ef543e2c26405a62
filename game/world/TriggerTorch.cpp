/*
 * Switches a torch between its lit and unlit objects and keeps torchActive in step with them.
 * Clicks and loads both go through ActivateTorch.
 */
#include "game/world/TriggerTorch.h"

#include "game/audio/AudioManager.h"
#include "game/save/SaveBinding.h"

namespace game {

void TriggerTorch::ActivateTorch(bool activate, bool audio) {
    // The one sound serves for lighting as for putting out.
    if (audio && AudioManager::Instance) AudioManager::Instance->PlaySound2D("TorchOut");
    if (TorchUnlit) TorchUnlit->SetActive(!activate);
    if (TorchLit) TorchLit->SetActive(activate);
    if (TorchEffects) TorchEffects->SetActive(activate);
    torchActive = activate;
}

void TriggerTorch::BindSaveFields(SaveBinding<TriggerTorch, TorchData>& bind) {
    // The flag already holds the loaded value here, so ActivateTorch must not return early when
    // the state seems unchanged: the objects still have to be switched.
    bind.Field("torchActive", &TorchData::torchActive, &TriggerTorch::torchActive)
        .AfterLoad([](TriggerTorch& torch) { torch.ActivateTorch(torch.torchActive, false); });
}

} // namespace game
