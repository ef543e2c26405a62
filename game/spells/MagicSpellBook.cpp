/*
 * Holds the learned spells as one bool per spell and reaches them by number through tables of
 * member pointers, so declaring, saving and asking all run off kSpells. A read scroll arrives
 * through the inventory's scrollRead, sets its flag and swaps the page's placeholder for the
 * entry. After a load the same swap is made from the restored flags. The mark follows the spell
 * number that HeroCastSpell holds, which is not stored here.
 */
#include "game/spells/MagicSpellBook.h"

#include "engine/core/GameObject.h"
#include "game/inventory/InventoryLogText.h"
#include "game/inventory/InventoryManager.h"
#include "game/save/SaveBinding.h"
#include "game/spells/HeroCastSpell.h"
#include "game/spells/SpellTable.h"

#include <fmt/format.h>
#include <string>

namespace game {

namespace {

using Book = MagicSpellBook;
using Data = MagicSpellBook::SpellBookData;

// The twenty flags in spell-number order, in the component and in its record.
constexpr std::array<bool Book::*, kSpellCount> kFlags{
    &Book::Fire1,  &Book::Fire2,  &Book::Fire3,  &Book::Fire4,  &Book::Fire5,  &Book::Water1, &Book::Water2,
    &Book::Water3, &Book::Water4, &Book::Water5, &Book::Earth1, &Book::Earth2, &Book::Earth3, &Book::Earth4,
    &Book::Earth5, &Book::Air1,   &Book::Air2,   &Book::Air3,   &Book::Air4,   &Book::Air5};
// Must keep the order of kFlags: BindSaveFields pairs the two by one index, so a swapped entry
// would tie one spell's flag to another's record member.
constexpr std::array<bool Data::*, kSpellCount> kRecordFlags{
    &Data::Fire1,  &Data::Fire2,  &Data::Fire3,  &Data::Fire4,  &Data::Fire5,  &Data::Water1, &Data::Water2,
    &Data::Water3, &Data::Water4, &Data::Water5, &Data::Earth1, &Data::Earth2, &Data::Earth3, &Data::Earth4,
    &Data::Earth5, &Data::Air1,   &Data::Air2,   &Data::Air3,   &Data::Air4,   &Data::Air5};

// The placeholder of spell `number` is named by its element's letter and tier: FTxt1, WTxt2, ...
std::string PlaceholderName(const SpellRow& row) {
    return fmt::format("{}Txt{}", row.bookFlag.front(), row.bookFlag.back());
}

} // namespace

void MagicSpellBook::DeclareFields(engine::FieldTable<MagicSpellBook>& table) {
    table.Field("SpellBookButton", &Book::SpellBookButton)
        .Field("chosenMark", &Book::chosenMark)
        .Field("SpellBook", &Book::SpellBook);
    for (const SpellRow& row : kSpells) {
        // Numbers start at 1 and the arrays at 0: spell 8, Water3, sits at index 7 and gets the
        // fields Water3, ScrollWater3 and WTxt3.
        const int index = row.number - 1;
        table.Field(fmt::format("{}", row.bookFlag), kFlags[index]);
        table.ElementField(fmt::format("Scroll{}", row.bookFlag), &Book::scrollEntries, index);
        table.ElementField(PlaceholderName(row), &Book::placeholders, index);
    }
}

void MagicSpellBook::BindSaveFields(SaveBinding<MagicSpellBook, SpellBookData>& bind) {
    bind.Field("SpellBook", &Data::SpellBook, &Book::SpellBook);
    for (const SpellRow& row : kSpells)
        bind.Field(std::string(row.bookFlag), kRecordFlags[row.number - 1], kFlags[row.number - 1]);
    // A load restores only the flags, so the page entries and the HUD button are set from them
    // here.
    bind.AfterLoad([](MagicSpellBook& book) {
        for (const SpellRow& row : kSpells)
            if (book.Owns(row.number)) book.ShowLearned(row.number);
        if (book.SpellBook) book.SpellBookEnable();
    });
}

void MagicSpellBook::Awake() {
    Instance = this;
    InventoryManager::spellBookOwned.Provide(this, [this] { return SpellBook; });
    InventoryManager::scrollRead.Subscribe(this, [this](int itemID) { ScrollEnable(itemID); });
}

// A loaded book has shown its button already; a new game's hero has none yet.
void MagicSpellBook::Start() {
    if (!SpellBook && SpellBookButton) SpellBookButton->SetActive(false);
}

void MagicSpellBook::LateUpdate() {
    engine::GameObject* mark = chosenMark.Get();
    if (!mark) return;
    // Spell 0 or no caster gives no row, which hides the mark and also keeps chosen - 1 inside the
    // array.
    const int chosen = HeroCastSpell::Instance ? HeroCastSpell::Instance->Spell : 0;
    engine::GameObject* entry = SpellByNumber(chosen) ? scrollEntries[chosen - 1].Get() : nullptr;
    mark->SetActive(entry != nullptr);
    // The local position is copied, so the mark lines up only while its parent and the entry's
    // agree.
    if (entry) mark->transform().SetLocalPosition(entry->transform().LocalPosition());
}

void MagicSpellBook::SpellBookEnable() {
    if (SpellBookButton) SpellBookButton->SetActive(true);
}

void MagicSpellBook::ScrollEnable(int itemID) {
    // Scroll 127 finds row 9, Water4. Reading the same scroll again changes nothing, and owning
    // the book is not asked for here.
    const SpellRow* row = SpellByScroll(itemID);
    if (!row) {
        if (InventoryLogText::Instance)
            InventoryLogText::Instance->Popup(fmt::format("Unknown Scroll Type{}", itemID));
        return;
    }
    ShowLearned(row->number);
    Flag(row->number) = true;
}

bool MagicSpellBook::Owns(int number) const {
    return SpellByNumber(number) && this->*kFlags[number - 1];
}

// No range check, unlike Owns: the caller must pass 1 to 20, as ScrollEnable does with a row's
// number.
bool& MagicSpellBook::Flag(int number) {
    return this->*kFlags[number - 1];
}

void MagicSpellBook::ShowLearned(int number) {
    if (engine::GameObject* entry = scrollEntries[number - 1].Get()) entry->SetActive(true);
    if (engine::GameObject* placeholder = placeholders[number - 1].Get()) placeholder->SetActive(false);
}

} // namespace game
