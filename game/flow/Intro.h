#pragma once
// The intro scene, the first the program opens: the studio line typed out, then the title and
// subtitle fading in together, and the main menu about two seconds after the twelfth.

#include "game/flow/TitleScreen.h"

namespace game {

class Intro : public TitleScreen {
public:
    void Start() override { StartSequence(showLogo()); }

private:
    engine::Sequence showLogo();
};

} // namespace game
