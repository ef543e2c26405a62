/*
 * Serves containers that give up loot: one function shows a short-lived flash, another picks and
 * places an item. The random drop depends on the rule in LootListCanDrop, which looks at the
 * list's length and its fourth entry only.
 */
#include "game/world/LootDrop.h"

#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/level/LevelCells.h"

namespace game {

namespace {
constexpr std::size_t kRequiredLootEntries = 4;
}

void ShowLootFlash(const engine::Component& container, const std::string& flashPrefab,
                   const engine::Vector3& position) {
    if (flashPrefab.empty()) return;
    engine::World& world = container.world();
    if (engine::GameObject* flash =
            world.Instantiate(flashPrefab, position, container.transform().Rotation()))
        world.Destroy(flash, kFlashLife);
}

void DropRandomLoot(engine::Component& container, const std::vector<std::string>& loot,
                    const engine::Vector3& position) {
    if (loot.size() < kRequiredLootEntries) return;
    if (LootListCanDrop(loot)) {
        engine::World& world = container.world();
        // The pick is used as an index without a further check, so it must stay below loot.size().
        const int pick = container.Dice().Range(0, static_cast<int>(loot.size()));
        const std::string& item = loot[static_cast<std::size_t>(pick)];
        if (item.empty()) return;
        PlaceInDungeon(world, item, position, container.transform().Rotation());
    }
    // Also reached when the fourth entry is empty: a list of four or more then sounds without an
    // item.
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D("Ping");
}

bool LootListCanDrop(const std::vector<std::string>& loot) {
    return loot.size() >= kRequiredLootEntries && !loot[kRequiredLootEntries - 1].empty();
}

} // namespace game
