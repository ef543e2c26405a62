#pragma once
// A fountain: a click drinks from it. The red one heals at the price of some mana, the blue one
// restores mana at the price of some health. It stays and can be drunk from again.

#include "engine/data/EnumNames.h"
#include "game/world/Clickable.h"

namespace game {

class Consumable : public Clickable {
public:
    enum class LootType { Red, Blue };

    LootType Type = LootType::Red;
    float Health = 0;
    float Mana = 0;

    static void DeclareFields(engine::FieldTable<Consumable>& table) {
        DeclareClickableFields(table);
        table.Field("Type", &Consumable::Type)
            .Field("Health", &Consumable::Health)
            .Field("Mana", &Consumable::Mana);
    }

    void OnClick() override;
    // Plays the sound and destroys the object.
    void OnCollect(const std::string& sound);
    // Only plays the sound.
    void OnCollectStay(const std::string& sound);
};

} // namespace game

template <> struct engine::EnumNames<game::Consumable::LootType> {
    static constexpr std::string_view names[] = {"Red", "Blue"};
};
