#include "game/inventory/InventoryItem.h"

#include "engine/data/ValueText.h"

#include <fmt/format.h>

namespace game {

void InventoryItem::DeclareFields(engine::FieldTable<InventoryItem>& table) {
    table.Field("rectTransform", &InventoryItem::rectTransform)
        .Field("canvasGroup", &InventoryItem::canvasGroup)
        .Field("originalSlot", &InventoryItem::originalSlot)
        .Field("inArmorSlot", &InventoryItem::inArmorSlot)
        .Field("inWeaponSlot", &InventoryItem::inWeaponSlot)
        .Field("inMagicSlot", &InventoryItem::inMagicSlot)
        .Field("inHelmetSlot", &InventoryItem::inHelmetSlot)
        .Field("inLegSlot", &InventoryItem::inLegSlot)
        .Field("inFeetSlot", &InventoryItem::inFeetSlot)
        .Field("worldItem", &InventoryItem::worldItem)
        .Field("Projectile", &InventoryItem::Projectile)
        .Field("equipType", &InventoryItem::equipType)
        .Field("itemName", &InventoryItem::itemName)
        .Field("itemDescription", &InventoryItem::itemDescription)
        .Field("Health", &InventoryItem::Health)
        .Field("Mana", &InventoryItem::Mana)
        .Field("Armor", &InventoryItem::Armor)
        .Field("Damage", &InventoryItem::Damage)
        .Field("Strength", &InventoryItem::Strength)
        .Field("Luck", &InventoryItem::Luck)
        .Field("manaCost", &InventoryItem::manaCost)
        .Field("itemID", &InventoryItem::itemID)
        .Field("noSwordEffect", &InventoryItem::noSwordEffect)
        .Field("areaSpell", &InventoryItem::areaSpell)
        .Field("coolDownTimer", &InventoryItem::coolDownTimer)
        .Field("Stackable", &InventoryItem::Stackable)
        .Field("projectileWeapon", &InventoryItem::projectileWeapon)
        .Field("Amount", &InventoryItem::Amount);
}

void InventoryItem::Awake() {
    if (!rectTransform) rectTransform = GetComponent<engine::RectTransform>();
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
}

std::string InventoryItem::LogDescription() const {
    std::string text = itemName;
    if (!itemDescription.empty()) text += " - " + itemDescription;
    const bool anyStat =
        Health > 0 || Mana > 0 || Armor > 0 || Damage > 0 || manaCost > 0 || coolDownTimer > 0;
    if (!anyStat) return text;
    text += "\n";
    if (Health > 0) text += fmt::format("<color=#02C300FF>Health</color> +{} ", Health);
    if (Mana > 0) text += fmt::format("<color=#00ADf1FF>Mana</color> +{} ", Mana);
    if (Armor > 0) text += fmt::format("<color=#02C300FF>Armor</color> +{} ", Armor);
    if (Damage > 0) text += fmt::format("<color=#FF2E0DFF>Damage</color> +{} ", Damage);
    if (manaCost > 0) text += fmt::format("<color=#00ADf1FF>Mana cost</color> {} ", manaCost);
    if (coolDownTimer > 0)
        text += fmt::format("<color=orange>Cool Down</color> {}s ", engine::ToText(coolDownTimer));
    return text;
}

} // namespace game
