/*
 * Keeps the marks of the plates stepped on and triggers the door when all four plates of the
 * solution are marked.
 */
#include "game/doors/DoorPressurePlatePuzzle.h"

#include <algorithm>

namespace game {

namespace {
constexpr std::array<int, 4> kSolution{3, 5, 6, 8};
}

void DoorPressurePlatePuzzle::BindSaveFields(SaveBinding<DoorPressurePlatePuzzle, DoorData>& bind) {
    BindOpenAndTriggered(bind);
}

void DoorPressurePlatePuzzle::PlateStepped(int plate) {
    const bool inSolution = std::find(kSolution.begin(), kSolution.end(), plate) != kSolution.end();
    // Plate 5 marks index 4, and again if stepped on twice; plate 4 clears all nine marks; a
    // number outside 1 to 9 changes none.
    if (inSolution)
        plates[static_cast<std::size_t>(plate - 1)] = true;
    else if (plate >= 1 && plate <= 9)
        plates.fill(false);
    const bool solved = std::all_of(kSolution.begin(), kSolution.end(),
                                    [this](int each) { return plates[static_cast<std::size_t>(each - 1)]; });
    // The marks stay set after a solution, so a further step on plate 3, 5, 6 or 8 triggers the
    // door again.
    if (solved) TriggerEnter();
}

} // namespace game
