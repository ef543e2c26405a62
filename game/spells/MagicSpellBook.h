#pragma once
// The hero's spell book: whether he owns it and which of the twenty spells he has learned from
// scrolls. The book's page shows a learned spell's entry (clicking it chooses the spell) in place
// of its placeholder and marks the chosen one; the HUD's book button shows once the book is
// found. Nothing is unlearned.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "game/save/ISaveable.h"

#include <array>

namespace game {

class MagicSpellBook : public engine::Component, public ISaveable {
public:
    struct SpellBookData {
        bool SpellBook = false;
        bool Fire1 = false, Fire2 = false, Fire3 = false, Fire4 = false, Fire5 = false;
        bool Water1 = false, Water2 = false, Water3 = false, Water4 = false, Water5 = false;
        bool Earth1 = false, Earth2 = false, Earth3 = false, Earth4 = false, Earth5 = false;
        bool Air1 = false, Air2 = false, Air3 = false, Air4 = false, Air5 = false;
    };

    static inline engine::Ref<MagicSpellBook> Instance;

    engine::Ref<engine::GameObject> SpellBookButton;
    // A frame laid behind the chosen spell's entry; hidden while none is chosen.
    engine::Ref<engine::GameObject> chosenMark;
    std::array<engine::Ref<engine::GameObject>, 20> scrollEntries; // ScrollFire1 ... ScrollAir5
    std::array<engine::Ref<engine::GameObject>, 20> placeholders;  // FTxt1 ... ATxt5
    bool SpellBook = false;
    bool Fire1 = false, Fire2 = false, Fire3 = false, Fire4 = false, Fire5 = false;
    bool Water1 = false, Water2 = false, Water3 = false, Water4 = false, Water5 = false;
    bool Earth1 = false, Earth2 = false, Earth3 = false, Earth4 = false, Earth5 = false;
    bool Air1 = false, Air2 = false, Air3 = false, Air4 = false, Air5 = false;

    static void DeclareFields(engine::FieldTable<MagicSpellBook>& table);
    static void BindSaveFields(SaveBinding<MagicSpellBook, SpellBookData>& bind);

    void SpellBookEnable();
    // Learns the spell of that scroll; any other ID says so in the inventory log.
    void ScrollEnable(int itemID);

    // Whether spell `number` (1 to 20) is learned.
    bool Owns(int number) const;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    bool& Flag(int number);
    void ShowLearned(int number);
};

} // namespace game
