/*
 * Applies a found item's effect by using its LootType as an index into a constant table of
 * messages, stat changes and sounds. The spell book takes its own branch, since it unlocks
 * something instead of raising a number. Both paths end in OnCollect, which marks the item
 * collected and hides it, and a load repeats only the hiding.
 */
#include "game/world/MagicItems.h"

#include "game/condition/HealthSystem.h"
#include "game/messages/HeroText.h"
#include "game/save/SaveBinding.h"
#include "game/spells/MagicSpellBook.h"

namespace game {

namespace {

// A row lists only what it changes, as the zero defaults are skipped in OnClick. The owl ring's 6,
// 6 raises both maximums by 6 and leaves luck and strength alone.
struct MagicEffect {
    const char* message;
    int maxHealth = 0;
    int maxMana = 0;
    int luck = 0;
    int strength = 0;
    const char* sound = "Ping";
};

// By LootType; the spell book is handled apart.
constexpr MagicEffect kEffects[] = {
    {"You found a health ring\nHealth increased by 2", 2, 0},
    {"You found a mana ring\nMana increased by 2", 0, 2},
    {"You found a purple ring\nMana increased by 2\nHealth increased by 2", 2, 2},
    {"You found a magic scroll", 0, 0, 0, 0, "Scroll"},
    {"You found a strange orb\nMana increased by 4", 0, 4},
    {"You found a strange orb\nHealth increased by 4", 4, 0},
    {"You found a strange orb\nHealth increased by 4\nMana increased by 4", 4, 4},
    {"You found an owl ring\nMana increased by 6\nHealth increased by 6", 6, 6},
    {"You found an old Spellbook"},
    {"You found a rabbits foot\nLuck increased", 0, 0, 1},
    {"You found a for leaf clover\nLuck increased", 0, 0, 1},
    {"You found a golden horse shoe\nLuck increased", 0, 0, 1},
    {"You found a strange orb\nStrength increased", 0, 0, 0, 1},
    {"You found a strength Ring\nStrength increased", 0, 0, 0, 1},
};
// Catches a type added without its row, but not rows in the wrong order; those must follow
// LootType by hand.
static_assert(std::size(kEffects) == std::size(engine::EnumNames<MagicItems::LootType>::names));

void Message(const char* text) {
    if (HeroText::Instance) HeroText::Instance->hero(text, 0.5f);
}

} // namespace

void MagicItems::DeclareFields(engine::FieldTable<MagicItems>& table) {
    DeclareClickableFields(table);
    table.Field("collected", &MagicItems::collected).Field("Type", &MagicItems::Type);
}

void MagicItems::OnClick() {
    if (Type == LootType::SpellBook) {
        MagicSpellBook* book = MagicSpellBook::Instance.Get();
        // Returning here or on the next line skips OnCollect, so the book stays in the dungeon and
        // can be clicked again.
        if (!book) return;
        if (book->SpellBook) return Message("You allready have a spellbook");
        Message(kEffects[static_cast<int>(Type)].message);
        book->SpellBook = true;
        book->SpellBookEnable();
        return OnCollect("Ping");
    }
    const MagicEffect& effect = kEffects[static_cast<int>(Type)];
    Message(effect.message);
    // Without a HealthSystem no stat changes, yet the message has been shown and the item is still
    // collected below.
    if (HealthSystem* health = HealthSystem::Instance.Get()) {
        if (effect.maxHealth) {
            health->maxHitPoint += static_cast<float>(effect.maxHealth);
            // The zero amount asks for no healing; it is the maximum that has grown.
            health->HealDamage(0);
        }
        if (effect.maxMana) {
            health->maxManaPoint += static_cast<float>(effect.maxMana);
            health->RestoreMana(0);
        }
        if (effect.luck) health->UpdateLuck(effect.luck);
        if (effect.strength) health->UpdateStrength(effect.strength);
    }
    OnCollect(effect.sound);
}

void MagicItems::OnCollect(const std::string& sound) {
    collected = true;
    PlayAndHide(sound);
}

void MagicItems::BindSaveFields(SaveBinding<MagicItems, MagicItemData>& bind) {
    bind.Field("collected", &MagicItemData::collected, &MagicItems::collected)
        .AfterLoad([](MagicItems& item) {
            // The stat gains are not applied again here, and no sound is played.
            if (item.collected) item.HideFromWorld();
        });
}

} // namespace game
