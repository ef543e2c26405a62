/*
 * Tracks the order in which four plates are stepped on and opens the door when all are counted.
 * PlateStepped updates the flags and lights together, and a door that has shut again clears both,
 * so the puzzle can be solved anew.
 */
#include "game/doors/SpiderPressurePlatePuzzle.h"

namespace game {

void SpiderPressurePlatePuzzle::Start() {
    PuzzleDoor::Start();
    for (int plate = 1; plate <= 4; ++plate)
        SetLight(plate, false);
}

void SpiderPressurePlatePuzzle::PlateStepped(int plate) {
    if (plate < 1 || plate > 4) return;
    // Plate n counts when every plate before it is counted and none after it.
    bool counts = true;
    // With 1 and 2 counted, plate 3 counts, plate 2 again changes nothing, and plate 1 or 4 starts
    // over.
    for (int other = 1; other <= 4; ++other) {
        const bool counted = plates[static_cast<std::size_t>(other - 1)];
        if ((other < plate && !counted) || (other > plate && counted)) counts = false;
    }
    if (counts) {
        plates[static_cast<std::size_t>(plate - 1)] = true;
        SetLight(plate, true);
    } else {
        StartOver();
    }
    // Stepping on plate 4 again gets here too; TryOpen refuses it while the door is open or
    // opening.
    if (plates[0] && plates[1] && plates[2] && plates[3]) TriggerEnter();
}

bool SpiderPressurePlatePuzzle::LightOn(int plate) const {
    const engine::Ref<engine::GameObject>* lights[] = {&lt1, &lt2, &lt3, &lt4};
    return plate >= 1 && plate <= 4 && *lights[plate - 1] && (*lights[plate - 1])->ActiveSelf();
}

void SpiderPressurePlatePuzzle::Closed() {
    StartOver();
}

void SpiderPressurePlatePuzzle::StartOver() {
    plates.fill(false);
    for (int plate = 1; plate <= 4; ++plate)
        SetLight(plate, false);
}

void SpiderPressurePlatePuzzle::SetLight(int plate, bool on) {
    const engine::Ref<engine::GameObject>* lights[] = {&lt1, &lt2, &lt3, &lt4};
    if (*lights[plate - 1]) (*lights[plate - 1])->SetActive(on);
}

} // namespace game
