#pragma once
// The six kinds of equipment slot and what putting an item on or taking it off does: the kind's
// item type, the slot's and the icon's flag, the hand that shows it, its sound, and whether it
// sets the weapon damage or changes armour. Maximum mana changes with every kind.

#include <string>

namespace game {

class InventoryItem;
class InventorySlot;

enum class Hand { None, Right, Left };

struct EquipmentKind {
    int equipType;
    bool InventorySlot::*slotFlag;
    bool InventoryItem::*itemFlag;
    Hand hand;
    const char* sound;
    bool setsDamage;
    bool changesArmor;
};

// The kind of equipment slot `slot` is, or null for a bag slot.
const EquipmentKind* SlotKind(const InventorySlot& slot);
// The kind of slot `icon` may be equipped in, or null for an item that only goes in the bag.
const EquipmentKind* ItemKind(const InventoryItem& icon);
// The kind of slot `icon` is equipped in now, or null when it lies in the bag.
const EquipmentKind* EquippedKind(const InventoryItem& icon);

// Puts `on` on in place of `off` (null when the slot was empty): its flag, damage or armour and
// mana, the hand's picture and the sound. `off` loses its flag.
void PutOn(const EquipmentKind& kind, InventoryItem& on, InventoryItem* off);
// Takes `off` off with nothing in its place: bare-hands damage or its armour and mana taken away,
// the hand's default picture and the sound.
void TakeOff(const EquipmentKind& kind, InventoryItem& off);
// A load: marks `icon` as equipped in `kind`'s slot, shows it in the hand and gives back its damage
// or armour; the maximum mana is left alone, the hero's record already holds its share.
void RestoreEquipped(const EquipmentKind& kind, InventoryItem& icon);

} // namespace game
