#pragma once
// The character panel of the inventory page: eleven text lines (level, experience, health, mana,
// damage, armor, luck, strength, moves, kills, secrets) that the hero's condition and equipment
// write. Each setter replaces one line's text; a line missing from the scene is skipped.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

class InventoryStats : public engine::Component {
public:
    static inline engine::Ref<InventoryStats> Instance;

    engine::Ref<engine::Text> lvlText;
    engine::Ref<engine::Text> xpText;
    engine::Ref<engine::Text> hltText;
    engine::Ref<engine::Text> manaText;
    engine::Ref<engine::Text> dmgText;
    engine::Ref<engine::Text> armText;
    engine::Ref<engine::Text> luckText;
    engine::Ref<engine::Text> strengthText;
    engine::Ref<engine::Text> movesText;
    engine::Ref<engine::Text> killsText;
    engine::Ref<engine::Text> secretsText;

    static void DeclareFields(engine::FieldTable<InventoryStats>& table);

    void Level(const std::string& text) { Write(lvlText, text); }
    void XP(const std::string& text) { Write(xpText, text); }
    void Health(const std::string& text) { Write(hltText, text); }
    void Mana(const std::string& text) { Write(manaText, text); }
    void Damage(const std::string& text) { Write(dmgText, text); }
    void Armor(const std::string& text) { Write(armText, text); }
    void Luck(const std::string& text) { Write(luckText, text); }
    void Strengt(const std::string& text) { Write(strengthText, text); }
    void Moves(const std::string& text) { Write(movesText, text); }
    void Kills(const std::string& text) { Write(killsText, text); }
    void Secrets(const std::string& text) { Write(secretsText, text); }

    void Awake() override { Instance = this; }

private:
    static void Write(const engine::Ref<engine::Text>& line, const std::string& text) {
        if (line) line->text = text;
    }
};

} // namespace game
