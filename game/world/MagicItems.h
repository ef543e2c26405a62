#pragma once
// Rings, orbs, lucky charms, a scroll and the spell book lying in the dungeon: a click raises the
// hero's maximum health or mana, luck or strength, or gives the spell book, says so on the
// message line and takes the thing out of the world (saved as collected).

#include "engine/data/EnumNames.h"
#include "game/save/ISaveable.h"
#include "game/world/Clickable.h"

namespace game {

class MagicItems : public Clickable, public ISaveable {
public:
    enum class LootType {
        HealthRing,
        ManaRing,
        PurpleRing,
        Scroll,
        BlueOrb,
        RedOrb,
        PurpleOrb,
        OwlRing,
        SpellBook,
        RabbitsFoot,
        FourLeafClover,
        HorseShoe,
        YellowOrb,
        YellowRing
    };
    struct MagicItemData {
        bool collected = false;
    };

    bool collected = false;
    LootType Type = LootType::HealthRing;

    static void DeclareFields(engine::FieldTable<MagicItems>& table);
    static void BindSaveFields(SaveBinding<MagicItems, MagicItemData>& bind);

    void OnClick() override;
    void OnCollect(const std::string& sound);
};

} // namespace game

template <> struct engine::EnumNames<game::MagicItems::LootType> {
    static constexpr std::string_view names[] = {
        "HealthRing", "ManaRing",  "PurpleRing",  "Scroll",         "BlueOrb",   "RedOrb",    "PurpleOrb",
        "OwlRing",    "SpellBook", "RabbitsFoot", "FourLeafClover", "HorseShoe", "YellowOrb", "YellowRing"};
};
