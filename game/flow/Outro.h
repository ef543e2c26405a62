#pragma once
// The outro, at the end of the story or of the demo: "Game Over.." comes and goes to the
// "GameOver" music, then the dedication line; with no key pressed the main menu follows 18 s
// after the start. Its ending also fades the music out.

#include "game/flow/TitleScreen.h"

namespace game {

class Outro : public TitleScreen {
public:
    static constexpr const char* kDedication =
        "For every cat that ever wandered off,\nand for everyone who went looking.";

    void Start() override { StartSequence(ShowOutro()); }

protected:
    void BeforeEnd() override;

private:
    engine::Sequence ShowOutro();
};

} // namespace game
