#pragma once
// A key lying in the dungeon that announces itself: a click names the key found and takes it out
// of the world (saved as collected). It adds nothing to the inventory; keys that go into the bag
// lie as ordinary items.

#include "engine/data/EnumNames.h"
#include "game/save/ISaveable.h"
#include "game/world/Clickable.h"

namespace game {

class Valuables : public Clickable, public ISaveable {
public:
    enum class LootType { CopperKey, SilverKey, GoldKey, SmaragdKey, RubyKey, SkullKey };
    struct ValuablesItemData {
        bool collected = false;
    };

    bool collected = false;
    LootType Type = LootType::CopperKey;
    int Value = 0; // not used

    static void DeclareFields(engine::FieldTable<Valuables>& table) {
        DeclareClickableFields(table);
        table.Field("collected", &Valuables::collected)
            .Field("Type", &Valuables::Type)
            .Field("Value", &Valuables::Value);
    }
    static void BindSaveFields(SaveBinding<Valuables, ValuablesItemData>& bind);

    void OnClick() override;
    void OnCollect(const std::string& sound);
};

} // namespace game

template <> struct engine::EnumNames<game::Valuables::LootType> {
    static constexpr std::string_view names[] = {"CopperKey",  "SilverKey", "GoldKey",
                                                 "SmaragdKey", "RubyKey",   "SkullKey"};
};
