#pragma once
// The twenty spells of the book, numbered 1 to 20 by element and tier (5 × element + tier; fire,
// water, earth, air). A spell is learned from the scroll item of its row and cast as a flying
// shot, an area spell (some raised above the ground) or an effect on the hero himself.

#include <array>
#include <string_view>

namespace game {

enum class SpellKind { Projectile, Area, RaisedArea, Self };

struct SpellRow {
    int number;
    std::string_view bookFlag; // the spell book's flag and the stem of its page entry
    int scrollItemID;
    SpellKind kind;
    float coolDown;   // seconds the spell slot rests after a cast
    int selfManaCost; // self spells only; the others cost what their template's object takes
};

inline constexpr int kSpellCount = 20;

inline constexpr std::array<SpellRow, kSpellCount> kSpells{{
    {1, "Fire1", 22, SpellKind::Projectile, 2, 0},  {2, "Fire2", 23, SpellKind::Self, 2, 10},
    {3, "Fire3", 24, SpellKind::Area, 2, 0},        {4, "Fire4", 25, SpellKind::Projectile, 2, 0},
    {5, "Fire5", 26, SpellKind::Area, 10, 0},       {6, "Water1", 27, SpellKind::Self, 2, 10},
    {7, "Water2", 28, SpellKind::Area, 10, 0},      {8, "Water3", 29, SpellKind::Projectile, 2, 0},
    {9, "Water4", 127, SpellKind::Area, 3, 0},      {10, "Water5", 128, SpellKind::Self, 2, 50},
    {11, "Earth1", 129, SpellKind::Self, 2, 7},     {12, "Earth2", 130, SpellKind::Projectile, 2, 0},
    {13, "Earth3", 131, SpellKind::Area, 4, 0},     {14, "Earth4", 132, SpellKind::Area, 10, 0},
    {15, "Earth5", 133, SpellKind::Area, 10, 0},    {16, "Air1", 134, SpellKind::Self, 2, 10},
    {17, "Air2", 135, SpellKind::Self, 2, 20},      {18, "Air3", 136, SpellKind::Area, 2, 0},
    {19, "Air4", 137, SpellKind::RaisedArea, 3, 0}, {20, "Air5", 138, SpellKind::RaisedArea, 10, 0},
}};

// The row of spell `number`, or null outside 1 to 20.
constexpr const SpellRow* SpellByNumber(int number) {
    return number >= 1 && number <= kSpellCount ? &kSpells[number - 1] : nullptr;
}

// The row of the spell that scroll `itemID` teaches, or null.
constexpr const SpellRow* SpellByScroll(int itemID) {
    for (const SpellRow& row : kSpells)
        if (row.scrollItemID == itemID) return &row;
    return nullptr;
}

} // namespace game
