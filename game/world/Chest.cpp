/*
 * Opens the chest through a sequence that plays the lid and sound at once, then brings the flash
 * and the item after timed waits. Looted lets that sequence do its work only once and is the one
 * value saved. Leaving the volume closes the lid only when keepOpen is off.
 */
#include "game/world/Chest.h"

#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/level/LevelCells.h"
#include "game/save/SaveBinding.h"
#include "game/world/LootDrop.h"

namespace game {

namespace {
void Play(const char* sound) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D(sound);
}
} // namespace

void Chest::DeclareFields(engine::FieldTable<Chest>& table) {
    table.Field("flashPrefab", &Chest::flashPrefab)
        .Field("Delay", &Chest::Delay)
        .Field("Loot", &Chest::Loot)
        .Field("lootOffset", &Chest::lootOffset)
        .Field("keepOpen", &Chest::keepOpen)
        .Field("Looted", &Chest::Looted)
        .Field("animator", &Chest::animator);
}

void Chest::TriggerEnter(engine::Collider&) {
    StartSequence(OpenChest());
}

engine::Sequence Chest::OpenChest() {
    if (Looted) co_return;
    // Set before the first wait, so that stepping out and in again while the chest opens cannot
    // produce a second item.
    Looted = true;
    if (animator) animator->Play("Open");
    Play("ChestOpen");
    if (Loot.empty()) co_return;
    const engine::Vector3 lootPosition = transform().Position() + lootOffset;
    // With a Delay of 0.4 the flash comes at 0.4 seconds and the item at 0.8.
    co_await engine::WaitSeconds(Delay);
    ShowLootFlash(*this, flashPrefab, lootPosition);
    co_await engine::WaitSeconds(Delay);
    // The item templates stand upright as they are made, so no rotation of their own is needed.
    PlaceInDungeon(world(), Loot, lootPosition, engine::Identity());
    Play("Ping");
}

void Chest::TriggerExit(engine::Collider&) {
    if (keepOpen) return;
    if (animator) animator->Play("Close");
    Play("ChestClose");
}

void Chest::BindSaveFields(SaveBinding<Chest, ChestData>& bind) {
    bind.Field("Looted", &ChestData::Looted, &Chest::Looted).AfterLoad([](Chest& chest) {
        // Only the lid is restored; no loot is placed on a load.
        if (chest.Looted && chest.animator) chest.animator->Play("OpenFast");
    });
}

} // namespace game
