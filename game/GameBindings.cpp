#include "game/GameBindings.h"

namespace game {

engine::KeyBindings GameBindings() {
    // The hero's six movement keys are GridCrawlerController's defaults; the pages' are SlideUI's.
    // The arrow keys step and turn too; a menu still hears them as themselves to move its selection.
    return engine::KeyBindings({
        {"step forward", "s", {"s", "up", "pad up", "left stick up"}},
        {"step back", "x", {"x", "down", "pad down", "left stick down"}},
        {"strafe left", "z", {"z", "pad left", "left stick left"}},
        {"strafe right", "c", {"c", "pad right", "left stick right"}},
        {"turn left", "a", {"a", "left", "pad left shoulder"}},
        {"turn right", "d", {"d", "right", "pad right shoulder"}},
        {"turn around", "q", {"q"}},
        {"weapon hand", "1", {"1", "pad right trigger"}},
        {"magic hand", "2", {"2", "pad left trigger"}},
        {"spell slot", "3", {"3", "pad x"}},
        {"inventory", "i", {"i", "pad y"}},
        {"map", "m", {"m", "pad back"}},
        {"map note", "n", {"n", "pad left stick"}},
        {"spell book", "b", {"b", "pad b"}},
        {"menu", "escape", {"escape", "pad start"}},
        {"confirm", "return", {"return", "pad a"}},
        {"dim the light", "w", {"w"}},
        {"restore the light", "e", {"e"}},
        {"quick save", "f5", {"f5"}},
        {"quick load", "f9", {"f9"}},
    });
}

} // namespace game
