/*
 * Opens a container when a collider enters its trigger and drops its loot after a pause.
 * TriggerEnter starts a sequence that sets Looted, shows the flash, waits Delay seconds and then
 * drops the item through the functions shared in LootDrop. Looted is both the guard against a
 * second opening and the one value saved.
 */
#include "game/world/Crate.h"

#include "game/audio/AudioManager.h"
#include "game/save/SaveBinding.h"
#include "game/world/LootDrop.h"

namespace game {

void Crate::DeclareFields(engine::FieldTable<Crate>& table) {
    table.Field("flashPrefab", &Crate::flashPrefab)
        .Field("Delay", &Crate::Delay)
        .Field("keepOpen", &Crate::keepOpen)
        .Field("Looted", &Crate::Looted)
        .Field("animator", &Crate::animator)
        .Field("Loot", &Crate::Loot)
        .Field("lootOffset", &Crate::lootOffset);
}

void Crate::TriggerEnter(engine::Collider&) {
    // A crate with an empty Loot list still opens and flashes; DropRandomLoot then returns without
    // an item.
    if (!Looted) StartSequence(OpenCrate());
}

engine::Sequence Crate::OpenCrate() {
    // Set before the wait, so that stepping out and in again during Delay does not start a second
    // sequence and drop a second item.
    Looted = true;
    if (animator) animator->Play("Open");
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D("Crate");
    // Worked out once, so flash and item appear at the same point even if the crate moves during
    // the wait.
    const engine::Vector3 lootPosition = transform().Position() + engine::Vector3{0, lootOffset, 0};
    ShowLootFlash(*this, flashPrefab, lootPosition);
    co_await engine::WaitSeconds(Delay);
    DropRandomLoot(*this, Loot, lootPosition);
}

void Crate::TriggerExit(engine::Collider&) {
    if (keepOpen) return;
    if (animator) animator->Play("Close");
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D("Crate");
}

void Crate::BindSaveFields(SaveBinding<Crate, CrateData>& bind) {
    bind.Field("Looted", &CrateData::Looted, &Crate::Looted).AfterLoad([](Crate& crate) {
        // The loaded flag alone does not move the lid, so a looted crate is put into its open pose
        // here. OpenCrate is not run again: that would repeat the sound, the flash and the loot.
        if (crate.Looted && crate.animator) crate.animator->Play("OpenFast");
    });
}

void Barrel::DeclareFields(engine::FieldTable<Barrel>& table) {
    table.Field("flashPrefab", &Barrel::flashPrefab)
        .Field("Delay", &Barrel::Delay)
        .Field("Looted", &Barrel::Looted)
        .Field("Loot", &Barrel::Loot)
        .Field("lootOffset", &Barrel::lootOffset)
        .Field("KeepOpen", &Barrel::KeepOpen);
}

void Barrel::TriggerEnter(engine::Collider&) {
    // Unlike a crate, a barrel with an empty list does nothing at all and stays unlooted.
    if (!Looted && !Loot.empty()) StartSequence(OpenBarrel());
}

engine::Sequence Barrel::OpenBarrel() {
    Looted = true;
    const engine::Vector3 lootPosition = transform().Position() + engine::Vector3{0, lootOffset, 0};
    ShowLootFlash(*this, flashPrefab, lootPosition);
    co_await engine::WaitSeconds(Delay);
    DropRandomLoot(*this, Loot, lootPosition);
}

void Barrel::BindSaveFields(SaveBinding<Barrel, BarrelData>& bind) {
    bind.Field("Looted", &BarrelData::Looted, &Barrel::Looted);
}

} // namespace game
