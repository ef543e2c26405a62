#pragma once
// The hero's inventory: a row of slots (0–5 the equipment, 6 and up the bag), the item table that
// names every ID's icon template, and one counter per stackable ID (the size of its one stack). It
// adds picked-up items, tells doors and traps whether the hero carries an item, uses and drops
// items, and keeps the equipment's share of damage, armour and maximum mana. The counters are its
// saved record; the slots save what they hold and are loaded after it.

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Provider.h"
#include "engine/core/Result.h"
#include "engine/core/Signal.h"
#include "engine/data/FieldTable.h"
#include "engine/ui/Canvas.h"
#include "game/save/ISaveable.h"

#include <array>
#include <string>
#include <vector>

namespace game {

class InventoryItem;
class InventorySlot;

// One row of the item table: the ID's name and the template of its inventory icon.
struct ingameItem {
    std::string name = "Item";
    std::string inventoryItem; // empty: no item has this ID
};

class InventoryManager : public engine::Component, public ISaveable {
public:
    struct Inventory {
        int numMushroom = 0, numHoneycomb = 0, numCarrot = 0, numApple = 0, numBread = 0, numCheese = 0,
            numMeat = 0, numSteak = 0, numHealth = 0, numMana = 0, numLHealth = 0, numLMana = 0, numSuper = 0,
            numBlob = 0, numHaste = 0, numRage = 0, numMystic = 0, numPoop = 0, numPoison = 0;
    };

    static constexpr int kEquipmentSlots = 6;
    static constexpr int kBareHandsDamage = 1;

    static inline engine::Ref<InventoryManager> Instance;

    // The spell book answers these (its folder includes this one): whether the hero owns the book;
    // a scroll read while he does (the book learns its spell); a potion of haste, rage or
    // immortality drunk, with its item ID and the seconds its effect runs.
    static inline engine::Provider<bool> spellBookOwned;
    static inline engine::Signal<int> scrollRead;
    static inline engine::Signal<int, int> spellPotionDrunk;
    static constexpr int kSpellPotionSeconds = 30;

    std::vector<engine::Ref<InventorySlot>> inventorySlots;
    engine::Ref<engine::Canvas> interfaceCanvas;
    engine::Ref<engine::GameObject> draggables;
    std::vector<ingameItem> item; // indexed by item ID, filled from the item table at start-up
    engine::Ref<engine::GameObject> Hero;
    engine::Ref<engine::GameObject> Bag;
    engine::Ref<engine::Animator> BagAnimator;
    int numItems = 0;
    // The counters of the stackable IDs, in the order of kStackableIDs.
    std::array<int, 19> counters{};

    // The weapon attack's damage: what the equipped weapon gives, bare hands without one. The
    // weapon hand reads it when it strikes.
    int weaponDamage = kBareHandsDamage;

    static constexpr std::array<int, 19> kStackableIDs{7,  8,  9,  10, 11,  12,  13,  14,  15, 16,
                                                       17, 18, 19, 59, 139, 140, 141, 158, 159};

    static void DeclareFields(engine::FieldTable<InventoryManager>& table);
    static void BindSaveFields(SaveBinding<InventoryManager, Inventory>& bind);

    bool PickupItem(int itemID);
    int IncreaseItems(int itemID);
    int DecreaseItems(int itemID);
    // The counter of a stackable ID, or null for any other ID.
    int* Counter(int itemID);
    void RestoreItem(int itemID, InventorySlot& slot);
    // Whether the item table has a row for the ID (an icon to make).
    bool InTable(int itemID) const;
    bool CheckItem(int itemID, bool removeItem);
    bool CheckItemUsed(int itemID, bool removeItem);
    void RemoveItem(InventoryItem& icon);
    void OnCollect(InventoryItem& icon, const std::string& sound);
    void UseItem(InventoryItem& icon, int Value, int ValueExt);
    void DropItem(InventoryItem& icon);
    void DropItems(InventoryItem& icon);

    // The equipment effects: the weapon's damage, a change of maximum mana, a change of armour.
    void ChangeDamage(int Damage);
    void ChangeMagic(int Mana);
    void ChangeArmor(int Armor);

    // The slot at `index`, or a message naming the index and the slots there are.
    engine::Result<InventorySlot*> SlotAt(int index) const;

    void Awake() override;
    void Start() override;

private:
    bool CheckSlots(int itemID, bool removeItem, int first, int end);
    // The icon of `itemID` made under `slot`, or null with a log error naming the ID.
    InventoryItem* CreateIcon(int itemID, InventorySlot& slot);
    void ConsumeOne(InventoryItem& icon);
    void WriteAmount(InventoryItem& icon, int amount);
    void PlayBag();
    void Log(const std::string& text);
    void MakeWorldItem(const InventoryItem& icon, const engine::Vector3& position);
};

} // namespace game
