#include "game/flow/HideUI.h"

namespace game {

namespace {
constexpr float kHideRise = 2000;
} // namespace

void HideUI::Start() {
    for (const engine::Ref<engine::GameObject>& control : otherControls)
        otherControlsShown_.push_back(control ? control->transform().LocalPosition() : engine::Vector3{0, 0, 0});
    if (!userInterface) return;
    const engine::Vector3 place = userInterface->transform().LocalPosition();
    userInterfaceShowPosition = {place.x, place.y};
    userInterfaceHidePosition = {place.x, place.y + kHideRise};
}

void HideUI::HideUIPanel(bool state) {
    for (size_t i = 0; i < otherControls.size() && i < otherControlsShown_.size(); ++i) {
        if (!otherControls[i]) continue;
        const engine::Vector3 shown = otherControlsShown_[i];
        otherControls[i]->transform().SetLocalPosition(state ? shown + engine::Vector3{0, kHideRise, 0} : shown);
    }
    if (!userInterface) return;
    hidden_ = state;
    const engine::Vector2 place = state ? userInterfaceHidePosition : userInterfaceShowPosition;
    userInterface->transform().SetLocalPosition({place.x, place.y, 0});
}

} // namespace game
