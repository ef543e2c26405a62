#pragma once
// What the three containers share: the short flash where the loot appears, and the loot itself.

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace game {

inline constexpr double kFlashLife = 0.3;

// Shows the flash template at `position` with the container's rotation and removes it shortly after.
void ShowLootFlash(const engine::Component& container, const std::string& flashPrefab,
                   const engine::Vector3& position);

// Crates and barrels: with the fourth entry of the list set, one entry at random appears at
// `position`; then "Ping". A list shorter than four, or a pick that falls on an empty entry,
// yields nothing and no "Ping".
void DropRandomLoot(engine::Component& container, const std::vector<std::string>& loot,
                    const engine::Vector3& position);
// Whether such a list can yield anything at all: four entries or more, the fourth set.
bool LootListCanDrop(const std::vector<std::string>& loot);

} // namespace game
