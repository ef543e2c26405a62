/*
 * Handles equipping for six kinds of gear through one table, so the functions hold no per-slot
 * code. The lookups find a row from a slot, an item's type or an item's equipped flag, and PutOn,
 * TakeOff and RestoreEquipped then use that row to update flags, hero stats and the picture in the
 * hand. Damage is passed as an absolute value, magic and armor as differences.
 */
#include "game/inventory/EquipmentKinds.h"

#include "engine/ui/Image.h"
#include "game/audio/AudioManager.h"
#include "game/inventory/HandSprites.h"
#include "game/inventory/InventoryItem.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventorySlot.h"

#include <array>

namespace game {

namespace {

// Member pointers let one row name both the slot's flag and the matching item flag. The weapon row
// sets damage; the other five change armor.
const std::array<EquipmentKind, 6> kKinds{{
    {1, &InventorySlot::weaponSlot, &InventoryItem::inWeaponSlot, Hand::Right, "DropMetal", true, false},
    {3, &InventorySlot::magicSlot, &InventoryItem::inMagicSlot, Hand::Left, "DropItem", false, true},
    {2, &InventorySlot::armorSlot, &InventoryItem::inArmorSlot, Hand::None, "DropItem", false, true},
    {7, &InventorySlot::helmetSlot, &InventoryItem::inHelmetSlot, Hand::None, "DropItem", false, true},
    {8, &InventorySlot::legSlot, &InventoryItem::inLegSlot, Hand::None, "DropItem", false, true},
    {9, &InventorySlot::feetSlot, &InventoryItem::inFeetSlot, Hand::None, "DropItem", false, true},
}};

// Null for kinds not shown in a hand, so callers must check.
HandSprite* HandOf(const EquipmentKind& kind) {
    switch (kind.hand) {
    case Hand::Right:
        return ChangeRightHandSprite::Instance.Get();
    case Hand::Left:
        return ChangeLeftHandSprite::Instance.Get();
    case Hand::None:
        break;
    }
    return nullptr;
}

// The hand shows the icon's own picture.
void ShowInHand(const EquipmentKind& kind, const InventoryItem& icon) {
    HandSprite* hand = HandOf(kind);
    const auto* image = icon.GetComponent<engine::Image>();
    if (hand && image) hand->ChangeActionSprite(image->sprite);
}

void PlaySound(const EquipmentKind& kind) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D(kind.sound);
}

} // namespace

// The first row whose flag is set wins; null means the slot is for none of these kinds.
const EquipmentKind* SlotKind(const InventorySlot& slot) {
    for (const EquipmentKind& kind : kKinds)
        if (slot.*kind.slotFlag) return &kind;
    return nullptr;
}

const EquipmentKind* ItemKind(const InventoryItem& icon) {
    for (const EquipmentKind& kind : kKinds)
        if (icon.equipType == kind.equipType) return &kind;
    return nullptr;
}

// Goes by where the icon is worn now, whereas ItemKind goes by where it could be worn.
const EquipmentKind* EquippedKind(const InventoryItem& icon) {
    for (const EquipmentKind& kind : kKinds)
        if (icon.*kind.itemFlag) return &kind;
    return nullptr;
}

// Handles a swap in one call: `off` is the item being replaced, or null for an empty slot. Its
// stats are already subtracted here, so calling TakeOff for it as well would count them twice.
void PutOn(const EquipmentKind& kind, InventoryItem& on, InventoryItem* off) {
    on.*kind.itemFlag = true;
    // `off` must not be the same icon as `on`, or the flag just set would be cleared again.
    if (off) off->*kind.itemFlag = false;
    if (InventoryManager* inventory = InventoryManager::Instance.Get()) {
        if (kind.setsDamage) inventory->ChangeDamage(on.Damage);
        // Replacing an item of 10 mana with one of 4 passes -6; with nothing replaced it passes 4.
        inventory->ChangeMagic(on.Mana - (off ? off->Mana : 0));
        if (kind.changesArmor) inventory->ChangeArmor(on.Armor - (off ? off->Armor : 0));
    }
    ShowInHand(kind, on);
    PlaySound(kind);
}

void TakeOff(const EquipmentKind& kind, InventoryItem& off) {
    off.*kind.itemFlag = false;
    if (InventoryManager* inventory = InventoryManager::Instance.Get()) {
        // Damage is set, not added, so removal passes the bare-hands value instead of a negative
        // one.
        if (kind.setsDamage) inventory->ChangeDamage(InventoryManager::kBareHandsDamage);
        inventory->ChangeMagic(-off.Mana);
        if (kind.changesArmor) inventory->ChangeArmor(-off.Armor);
    }
    if (HandSprite* hand = HandOf(kind)) hand->DefaultActionSprite();
    PlaySound(kind);
}

// Marks an icon as worn without a sound or a change to magic. Armor is still added as a
// difference, so a second call for the same icon would add it again.
void RestoreEquipped(const EquipmentKind& kind, InventoryItem& icon) {
    icon.*kind.itemFlag = true;
    if (InventoryManager* inventory = InventoryManager::Instance.Get()) {
        if (kind.setsDamage) inventory->ChangeDamage(icon.Damage);
        if (kind.changesArmor) inventory->ChangeArmor(icon.Armor);
    }
    ShowInHand(kind, icon);
}

} // namespace game
