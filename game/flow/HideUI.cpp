/*
 * Start records the panel's place and one 2000 units higher, and HideUIPanel switches between
 * them.
 */
#include "game/flow/HideUI.h"

namespace game {

void HideUI::Start() {
    if (!userInterface) return;
    const engine::Vector3 place = userInterface->transform().LocalPosition();
    userInterfaceShowPosition = {place.x, place.y};
    userInterfaceHidePosition = {place.x, place.y + 2000};
}

// Needs Start to have run: until then both places are (0, 0).
void HideUI::HideUIPanel(bool state) {
    if (!userInterface) return;
    hidden_ = state;
    const engine::Vector2 place = state ? userInterfaceHidePosition : userInterfaceShowPosition;
    userInterface->transform().SetLocalPosition({place.x, place.y, 0});
}

} // namespace game
