#pragma once
// What the intro, the death screen and the outro share: their ending (the screen fades to black
// over 2 s, then the main menu loads) and the player cutting them short. In every frame in which
// any key or mouse button is held another ending starts; the first to finish loads the menu,
// which ends the others with the scene.

#include "engine/core/Component.h"

namespace game {

class TitleScreen : public engine::Component {
public:
    static constexpr float kEndFadeSeconds = 2;

    void Update() override;

protected:
    engine::Sequence End();
    // Runs as each ending begins.
    virtual void BeforeEnd() {}
};

} // namespace game
