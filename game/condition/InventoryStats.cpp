/*
 * Ties the panel's text lines to field names, each the same as its member.
 */
#include "game/condition/InventoryStats.h"

namespace game {

void InventoryStats::DeclareFields(engine::FieldTable<InventoryStats>& table) {
    // Instance is not listed because Awake sets it. A new line on the panel needs an entry here as
    // well as its member and setter.
    table.Field("lvlText", &InventoryStats::lvlText)
        .Field("xpText", &InventoryStats::xpText)
        .Field("hltText", &InventoryStats::hltText)
        .Field("manaText", &InventoryStats::manaText)
        .Field("dmgText", &InventoryStats::dmgText)
        .Field("armText", &InventoryStats::armText)
        .Field("luckText", &InventoryStats::luckText)
        .Field("strengthText", &InventoryStats::strengthText)
        .Field("movesText", &InventoryStats::movesText)
        .Field("killsText", &InventoryStats::killsText)
        .Field("secretsText", &InventoryStats::secretsText);
}

} // namespace game
