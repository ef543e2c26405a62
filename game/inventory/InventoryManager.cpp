/*
 * Turns item IDs into icons in slots, counts stacks, and carries out the using and dropping of
 * items. Awake loads the icon table, and both pickups and restored saves make their icons from it
 * through CreateIcon. A stack is one icon plus an entry in counters, so PickupItem and ConsumeOne
 * change the counter first and then write the label. UseItem picks the effect from the icon's
 * equipType and itemID. numItems is shared by these methods and holds the count last raised,
 * lowered or restored.
 */
#include "game/inventory/InventoryManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "game/audio/AudioManager.h"
#include "game/condition/HealthSystem.h"
#include "game/condition/InventoryStats.h"
#include "game/hero/PyramidTeleport.h"
#include "game/inventory/InventoryItem.h"
#include "game/inventory/InventoryLogText.h"
#include "game/inventory/InventorySlot.h"
#include "game/inventory/ItemTable.h"
#include "game/inventory/Note.h"
#include "game/level/LevelCells.h"
#include "game/messages/HeroText.h"
#include "game/save/SaveBinding.h"
#include "game/save/SaveChecks.h"

#include <limits>

#include <algorithm>
#include <fmt/format.h>

namespace game {

namespace {

constexpr const char* kInventoryFull = "The inventory is full";
constexpr const char* kNotNeeded = "You don't need this! Save it for later..";

// The spell each scroll teaches, as its learning message words it.
const char* ScrollSpellWord(int itemID) {
    // Scroll IDs come in two runs, 22 to 29 and 127 to 138. An ID outside them gives null, which
    // UseItem reports as unknown.
    static constexpr std::pair<int, const char*> kWords[] = {{22, "firebolt"},
                                                             {23, "rage"},
                                                             {24, "flame"},
                                                             {25, "fireball"},
                                                             {26, "firerain"},
                                                             {27, "healing"},
                                                             {28, "magic rain"},
                                                             {29, "icebolt"},
                                                             {127, "icespikes"},
                                                             {128, "immortality"},
                                                             {129, "magic footprint"},
                                                             {130, "poisonbolt"},
                                                             {131, "slow enemy"},
                                                             {132, "poison cloud"},
                                                             {133, "earthquake"},
                                                             {134, "haste"},
                                                             {135, "invisible"},
                                                             {136, "lightning"},
                                                             {137, "magic barrier"},
                                                             {138, "tornado"}};
    for (const auto& [id, word] : kWords)
        if (id == itemID) return word;
    return nullptr;
}

void PlaySound(const char* name) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D(name);
}

InventorySlot* SlotOf(const InventoryItem& icon) {
    engine::GameObject* parent = icon.gameObject().Parent();
    return parent ? parent->GetComponent<InventorySlot>() : nullptr;
}

bool InRange(int itemID, int first, int last) {
    return itemID >= first && itemID <= last;
}

} // namespace

void InventoryManager::DeclareFields(engine::FieldTable<InventoryManager>& table) {
    table.Field("inventorySlots", &InventoryManager::inventorySlots)
        .Field("interfaceCanvas", &InventoryManager::interfaceCanvas)
        .Field("draggables", &InventoryManager::draggables)
        .Field("Hero", &InventoryManager::Hero)
        .Field("Bag", &InventoryManager::Bag)
        .Field("BagAnimator", &InventoryManager::BagAnimator)
        .Field("numItems", &InventoryManager::numItems);
}

void InventoryManager::BindSaveFields(SaveBinding<InventoryManager, Inventory>& bind) {
    using R = Inventory;
    // The order must match kStackableIDs, because position i here is saved from and loaded into
    // counters[i]. For example, numBlob is at position 13, where kStackableIDs has 59, so it
    // carries the stack of ID 59. Moving a name in one list alone would load counts into the wrong
    // items.
    constexpr std::array<std::pair<const char*, int R::*>, 19> kCounters{{
        {"numMushroom", &R::numMushroom}, {"numHoneycomb", &R::numHoneycomb}, {"numCarrot", &R::numCarrot},
        {"numApple", &R::numApple},       {"numBread", &R::numBread},         {"numCheese", &R::numCheese},
        {"numMeat", &R::numMeat},         {"numSteak", &R::numSteak},         {"numHealth", &R::numHealth},
        {"numMana", &R::numMana},         {"numLHealth", &R::numLHealth},     {"numLMana", &R::numLMana},
        {"numSuper", &R::numSuper},       {"numBlob", &R::numBlob},           {"numHaste", &R::numHaste},
        {"numRage", &R::numRage},         {"numMystic", &R::numMystic},       {"numPoop", &R::numPoop},
        {"numPoison", &R::numPoison},
    }};
    // A stack holds no fewer than none.
    bind.Check([kCounters](const InventoryManager&, const Inventory& saved) {
        for (const auto& [name, counter] : kCounters)
            if (std::string wrong = CheckRange(name, saved.*counter, 0, std::numeric_limits<int>::max());
                !wrong.empty())
                return wrong;
        return std::string();
    });
    for (std::size_t i = 0; i < kCounters.size(); ++i)
        bind.Field(
            kCounters[i].first, kCounters[i].second,
            [i](const InventoryManager& inventory) { return inventory.counters[i]; },
            [i](InventoryManager& inventory, const int& count) { inventory.counters[i] = count; });
}

void InventoryManager::Awake() {
    Instance = this;
    if (!interfaceCanvas) interfaceCanvas = gameObject().GetComponentInParent<engine::Canvas>();
    // The item table is content: every row read without a mistake names its ID's icon.
    item.assign(kItemTableSize, ingameItem{});
    std::string text;
    std::string errors;
    // The table has just been filled with empty rows, so if the file cannot be read, InTable
    // answers false for every ID and CreateIcon logs an error instead of indexing an empty vector.
    if (!world().content().ReadFile(kItemTableFile, text, errors)) return;
    std::vector<ItemRow> rows;
    ReadItemTable(kItemTableFile, text, nullptr, rows, errors);
    for (const ItemRow& row : rows)
        item[static_cast<std::size_t>(row.itemID)] = {row.name, ItemIconTemplateName(row.itemID)};
}

// References already set are kept; the tag search fills the empty ones. BagAnimator comes last
// because it is taken from Bag.
void InventoryManager::Start() {
    if (!Hero) Hero = world().FindWithTag("Hero");
    if (!Bag) Bag = world().FindWithTag("Bag");
    if (Bag && !BagAnimator) BagAnimator = Bag->GetComponent<engine::Animator>();
}

// ---- counters --------------------------------------------------------------------------------------

int* InventoryManager::Counter(int itemID) {
    // An ID's position in kStackableIDs is also its position in counters: 59 is at position 13, so
    // the result points at counters[13]. Callers also use null as the test for an item that does
    // not stack.
    const auto found = std::ranges::find(kStackableIDs, itemID);
    return found == kStackableIDs.end() ? nullptr
                                        : &counters[static_cast<std::size_t>(found - kStackableIDs.begin())];
}

// Returns the count after raising it, so 3 held gives 4. For an ID without a counter it returns
// whatever numItems held before, which is why PickupItem tests Counter first.
int InventoryManager::IncreaseItems(int itemID) {
    if (int* counter = Counter(itemID)) numItems = ++*counter;
    return numItems;
}

// There is no floor at zero, so the caller must hold at least one. ConsumeOne keeps to this by
// removing the icon at zero.
int InventoryManager::DecreaseItems(int itemID) {
    if (int* counter = Counter(itemID)) numItems = --*counter;
    return numItems;
}

// ---- slots and icons -------------------------------------------------------------------------------

engine::Result<InventorySlot*> InventoryManager::SlotAt(int index) const {
    // The size is taken as int so that a negative index compares as negative. A position whose
    // reference is empty fails just like one out of range.
    const int count = static_cast<int>(inventorySlots.size());
    if (index < 0 || index >= count || !inventorySlots[static_cast<std::size_t>(index)])
        return engine::Fail(
            fmt::format("the inventory has no slot {} (its slots are 0 to {})", index, count - 1));
    return inventorySlots[static_cast<std::size_t>(index)].Get();
}

// The range test comes first because it guards the index into item. An ID in range with an empty
// template name is a gap in the table.
bool InventoryManager::InTable(int itemID) const {
    return itemID >= 0 && itemID < static_cast<int>(item.size()) &&
           !item[static_cast<std::size_t>(itemID)].inventoryItem.empty();
}

InventoryItem* InventoryManager::CreateIcon(int itemID, InventorySlot& slot) {
    if (!InTable(itemID)) {
        engine::Log::Errorf("Item {} is not in the item table ({}); the inventory slot \"{}\" stays empty",
                            itemID, kItemTableFile, slot.gameObject().Path());
        return nullptr;
    }
    engine::GameObject* object = world().Instantiate(item[static_cast<std::size_t>(itemID)].inventoryItem,
                                                     {0, 0, 0}, engine::Identity(), &slot.gameObject());
    InventoryItem* icon = object ? object->GetComponent<InventoryItem>() : nullptr;
    if (!icon) {
        if (object) world().DestroyImmediate(object);
        engine::Log::Errorf(
            "The icon template of item {} has no InventoryItem; the inventory slot \"{}\" stays empty",
            itemID, slot.gameObject().Path());
        return nullptr;
    }
    slot.Hold(*icon);
    // InventorySlot::Release starts from originalSlot and does nothing when it is null, so a new
    // icon needs it before it can be moved.
    icon->originalSlot = &slot.gameObject();
    return icon;
}

void InventoryManager::WriteAmount(InventoryItem& icon, int amount) {
    if (icon.Amount) icon.Amount->text = std::to_string(amount);
}

void InventoryManager::PlayBag() {
    if (BagAnimator) BagAnimator->Play("Bag");
}

void InventoryManager::Log(const std::string& text) {
    if (InventoryLogText::Instance) InventoryLogText::Instance->Popup(text);
}

// True means the item is now in the bag; on false the counters and slots are as before. A
// stackable ID first looks for its icon in the bag and grows that stack: with 3 held, counter and
// label go to 4. Otherwise the item takes the first bag slot that is not full.
bool InventoryManager::PickupItem(int itemID) {
    if (Counter(itemID)) {
        for (std::size_t i = kEquipmentSlots; i < inventorySlots.size(); ++i) {
            InventorySlot* slot = inventorySlots[i].Get();
            if (!slot || !slot->isFull || !slot->currentItem) continue;
            InventoryItem& icon = *slot->currentItem;
            if (icon.itemID != itemID || !icon.Stackable) continue;
            PlayBag();
            numItems = IncreaseItems(itemID);
            WriteAmount(icon, numItems);
            return true;
        }
    }
    InventorySlot* empty = nullptr;
    for (std::size_t i = kEquipmentSlots; i < inventorySlots.size() && !empty; ++i)
        if (InventorySlot* slot = inventorySlots[i].Get(); slot && !slot->isFull) empty = slot;
    if (!empty) {
        if (HeroText::Instance) HeroText::Instance->hero(kInventoryFull, 0.5f);
        return false;
    }
    // The icon is made before the counter is raised, so a failure here does not leave a count with
    // no icon to show it.
    InventoryItem* icon = CreateIcon(itemID, *empty);
    if (!icon) return false;
    PlayBag();
    if (Counter(itemID)) {
        numItems = IncreaseItems(itemID);
        WriteAmount(*icon, numItems);
    }
    return true;
}

// The counter is read, not raised, because the saved count already includes this stack. The
// counters must therefore be loaded before the slots, or the label would show an old number.
void InventoryManager::RestoreItem(int itemID, InventorySlot& slot) {
    InventoryItem* icon = CreateIcon(itemID, slot);
    if (!icon) return;
    if (const int* counter = Counter(itemID)) {
        numItems = *counter;
        WriteAmount(*icon, numItems);
    }
}

bool InventoryManager::CheckSlots(int itemID, bool removeItem, int first, int end) {
    end = std::min(end, static_cast<int>(inventorySlots.size()));
    for (int i = first; i < end; ++i) {
        InventorySlot* slot = inventorySlots[static_cast<std::size_t>(i)].Get();
        if (!slot || !slot->isFull || !slot->currentItem || slot->currentItem->itemID != itemID) continue;
        // The first match ends the search, so one call removes at most one icon.
        if (removeItem) RemoveItem(*slot->currentItem);
        return true;
    }
    return false;
}

bool InventoryManager::CheckItem(int itemID, bool removeItem) {
    return CheckSlots(itemID, removeItem, kEquipmentSlots, static_cast<int>(inventorySlots.size()));
}

bool InventoryManager::CheckItemUsed(int itemID, bool removeItem) {
    return CheckSlots(itemID, removeItem, 0, kEquipmentSlots);
}

// Frees the slot before destroying the icon, so the slot can take another item straight away. The
// counter is not touched here; ConsumeOne has already brought it to zero when it calls this.
void InventoryManager::RemoveItem(InventoryItem& icon) {
    if (InventorySlot* slot = SlotOf(icon)) slot->Clear();
    world().Destroy(&icon.gameObject());
}

void InventoryManager::OnCollect(InventoryItem& icon, const std::string& sound) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D(sound);
    RemoveItem(icon);
}

// ---- using -----------------------------------------------------------------------------------------

void InventoryManager::ConsumeOne(InventoryItem& icon) {
    // With 3 held, this leaves 2 and rewrites the label; with 1 held, it reaches 0 and the icon
    // goes too. UseItem therefore calls it last, when it no longer needs the icon.
    numItems = DecreaseItems(icon.itemID);
    WriteAmount(icon, numItems);
    if (numItems == 0) RemoveItem(icon);
}

// equipType picks the group and itemID the effect within it. Kinds 4, 5 and 6 restore hit points,
// mana or both by Value, except that kind 6 takes its mana from ValueExt. Paths that refuse an
// item return before ConsumeOne, so the item is kept.
void InventoryManager::UseItem(InventoryItem& icon, int Value, int ValueExt) {
    const int kind = icon.equipType;
    const int id = icon.itemID;
    HealthSystem* health = HealthSystem::Instance.Get();
    if (kind > 10) {
        Log(fmt::format("Unknown: EquipmenType: {} EquipmenID: {}", kind, id));
        return;
    }
    const auto unknown = [&] { Log(fmt::format("Unknown: ItemType: EquipmenID: {}", id)); };
    switch (kind) {
    case 0:
        if (InRange(id, 1, 6)) {
            Log("This key is used when needed to!");
        } else if (id == 7 || id == 158) {
            // ID 7 deals 6 damage and ID 158 deals 3. The item is used up even without a health
            // system, unlike kinds 4 to 6, which return first.
            if (health) health->TakeDamage(id == 7 ? 6.f : 3.f);
            PlaySound("Crunch");
            ConsumeOne(icon);
        } else if (id == 60) {
            Log("This rope is used when needed to!");
        } else if (id == 120 || id == 143) {
            // Each pyramid sends the hero to the other pyramid's marks; the device is kept.
            PlaySound("DM-Teleport");
            if (id == 120 && Pyramid1::Instance) Pyramid1::Instance->test();
            if (id == 143 && Pyramid2::Instance) Pyramid2::Instance->test();
        } else if (id == 139 || id == 140 || id == 141) {
            spellPotionDrunk.Emit(id, kSpellPotionSeconds);
            PlaySound("Gulp");
            ConsumeOne(icon);
        } else if (id == 142 || InRange(id, 151, 157)) {
            // Closes the gap between the item IDs: 142 is note 1, 151 is 151 - 149 = 2, and 157 is
            // 8. The item is kept, so it can be read again.
            if (Note::Instance) Note::Instance->ChangeToNote(id == 142 ? 1 : id - 149);
            PlaySound("PageTurn");
        } else if (InRange(id, 148, 150)) {
            Log("This gem is used when needed to!");
        } else if (id == 159) {
            if (health) health->HealPoisoned();
            PlaySound("Gulp");
            ConsumeOne(icon);
        } else {
            unknown();
        }
        return;
    case 4:
        if (!InRange(id, 8, 16) && id != 59) return unknown();
        if (!health) return;
        // At full hit points the item is kept. IDs from 15 up, here 15, 16 and 59, get the wording
        // and sound of a drink, the lower ones those of food.
        if (health->hitPoint >= health->maxHitPoint) {
            Log(id >= 15 ? kNotNeeded : "You are stuffed! Save it for later..");
            return;
        }
        health->HealDamage(static_cast<float>(Value));
        PlaySound(id >= 15 ? "Gulp" : "Crunch");
        ConsumeOne(icon);
        return;
    case 5:
        if (id != 17 && id != 18) return unknown();
        if (!health) return;
        if (health->manaPoint >= health->maxManaPoint) return Log(kNotNeeded);
        health->RestoreMana(static_cast<float>(Value));
        PlaySound("Gulp");
        ConsumeOne(icon);
        return;
    case 6:
        if (id != 19) return unknown();
        if (!health) return;
        // Refused only when both are full, so with full hit points and some mana missing the item
        // is still used.
        if (health->hitPoint >= health->maxHitPoint && health->manaPoint >= health->maxManaPoint)
            return Log(kNotNeeded);
        health->HealDamage(static_cast<float>(Value));
        health->RestoreMana(static_cast<float>(ValueExt));
        PlaySound("Gulp");
        ConsumeOne(icon);
        return;
    case 10: {
        const char* word = ScrollSpellWord(id);
        if (!word) return unknown();
        if (!spellBookOwned.Get(false)) {
            PlaySound("SpellFail");
            Log("You need a spellbook to learn this spell");
            return;
        }
        // No scroll ID is in kStackableIDs, so the icon is removed with no counter to lower. id
        // and word were read earlier and stay valid once it is gone.
        OnCollect(icon, "Secret");
        scrollRead.Emit(id);
        Log(fmt::format("You have learned the {} spell", word));
        return;
    }
    default:
        return; // worn things: a click does nothing
    }
}

// ---- dropping --------------------------------------------------------------------------------------

void InventoryManager::MakeWorldItem(const InventoryItem& icon, const engine::Vector3& position) {
    PlaceInDungeon(world(), icon.worldItem, position, engine::Identity());
}

void InventoryManager::DropItem(InventoryItem& icon) {
    PlaySound(icon.equipType == 1 ? "DropMetal" : "DropItem");
    if (Counter(icon.itemID)) {
        DropItems(icon);
    } else if (Hero) {
        const engine::Vector3 below{0, -1, 0};
        // These three IDs land at the hero's own position, the rest 1.5 units ahead, and both one
        // unit lower. With the hero at (10, 2, 5) facing (0, 0, 1), most items go to (10, 1, 6.5)
        // and these to (10, 1, 5).
        const bool atOwnCell = icon.itemID == 120 || icon.itemID == 143 || icon.itemID == 144;
        const engine::Transform& hero = Hero->transform();
        MakeWorldItem(icon, hero.Position() + (atOwnCell ? engine::Vector3{0, 0, 0} : 1.5f * hero.Forward()) +
                                below);
    }
    Log(icon.itemName + " dropped");
    // The parent slot is cleared only if it still holds this icon, so a slot that has taken
    // another item is not emptied.
    if (InventorySlot* slot = SlotOf(icon); slot && slot->currentItem.Get() == &icon) slot->Clear();
    world().Destroy(&icon.gameObject());
}

void InventoryManager::DropItems(InventoryItem& icon) {
    int* counter = Counter(icon.itemID);
    if (!counter) return;
    if (Hero) {
        const engine::Transform& hero = Hero->transform();
        // Places one world object per unit, all at the same point. The counter is the loop's
        // bound, so it may be zeroed only after the loop.
        for (int i = 0; i < *counter; ++i)
            MakeWorldItem(icon, hero.Position() + 1.5f * hero.Forward() + engine::Vector3{0, -1, 0});
    }
    *counter = 0;
}

// ---- equipment effects -----------------------------------------------------------------------------

void InventoryManager::ChangeDamage(int Damage) {
    // Sets the damage outright, while ChangeMagic and ChangeArmor take a change. Going back to
    // bare hands needs a call with kBareHandsDamage, not a negative number.
    weaponDamage = Damage;
    if (InventoryStats::Instance) InventoryStats::Instance->Damage(fmt::format("Damage {}", Damage));
}

void InventoryManager::ChangeMagic(int Mana) {
    HealthSystem* health = HealthSystem::Instance.Get();
    if (!health) return;
    // Mana is added to the maximum, so a bonus of 20 is undone by a call with -20.
    health->maxManaPoint += static_cast<float>(Mana);
    health->UpdateGraphics();
}

void InventoryManager::ChangeArmor(int Armor) {
    HealthSystem* health = HealthSystem::Instance.Get();
    if (!health) return;
    // The health system keeps the total, so it is updated first and the label then shows the
    // result.
    health->UpdateArmor(Armor);
    if (InventoryStats::Instance)
        InventoryStats::Instance->Armor(fmt::format("Armor {}", health->armorTotal));
}

} // namespace game
