#pragma once
// The death screen: the organ, the tombstone rising and "Hero is dead!\nGame Over" fading in;
// six seconds later the common ending leads to the main menu.

#include "engine/animation/Animator.h"
#include "engine/data/FieldTable.h"
#include "game/flow/TitleScreen.h"

namespace game {

class HeroDies : public TitleScreen {
public:
    engine::Ref<engine::Animator> ThombStone;

    static void DeclareFields(engine::FieldTable<HeroDies>& table) {
        table.Field("ThombStone", &HeroDies::ThombStone);
    }

    void Start() override { StartSequence(ShowDeath()); }

private:
    engine::Sequence ShowDeath();
};

} // namespace game
