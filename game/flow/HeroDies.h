#pragma once
// The death screen's timing: at its start the organ sounds; some seconds later the screen fades
// to black and the main menu follows, when the game has one (until then the screen stays).

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"

namespace game {

class HeroDies : public engine::Component {
public:
    float showSeconds = 6;
    float fadeSeconds = 2;

    static void DeclareFields(engine::FieldTable<HeroDies>& table) {
        table.Field("showSeconds", &HeroDies::showSeconds).Field("fadeSeconds", &HeroDies::fadeSeconds);
    }

    void Start() override;

private:
    engine::Sequence ShowDeath();
    engine::Sequence End();
};

} // namespace game
