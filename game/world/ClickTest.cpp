#include "game/world/ClickTest.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/flow/GameManager.h"

namespace game {

std::optional<engine::Ray> DungeonPressRay(engine::World& world, const engine::Camera* cam) {
    const engine::Input& input = world.System<engine::Input>();
    if (!input.GetMouseButtonDown(0) || !cam) return std::nullopt;
    if (GameManager::PlayerInputFrozen()) return std::nullopt;
    // A press on the HUD or a page is for the UI, not for what lies behind it.
    if (const auto* events = world.FindSystem<engine::EventSystem>();
        events && (events->SelectedObject() || events->IsPointerOverUI()))
        return std::nullopt;
    return cam->ScreenPointToRay(input.MousePosition());
}

bool RayHits(const engine::Ray& ray, const engine::Collider* collider, float reach, bool refuseUI) {
    engine::RaycastHit hit;
    if (!collider || !collider->Raycast(ray, hit, reach)) return false;
    return !refuseUI || (hit.object && !hit.object->CompareTag("UI"));
}

} // namespace game
