#include "game/traps/TrapStatus.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "game/level/LevelBuilder.h"

#include <algorithm>
#include <cmath>

namespace game {

const char* TrapStateName(TrapState state) {
    switch (state) {
    case TrapState::armed:
        return "armed";
    case TrapState::resting:
        return "resting";
    case TrapState::moving:
        return "moving";
    case TrapState::off:
        return "off";
    }
    return "?";
}

namespace {

bool Near(const engine::GameObject& object, const engine::Vector3& position, int cells) {
    const engine::Vector3 offset = object.transform().Position() - position;
    const float reach = (static_cast<float>(cells) + 0.5f) * kCellSize;
    return std::abs(offset.x) < reach && std::abs(offset.z) < reach;
}

// The object's path below its root (the level it stands in), or its name for a root.
std::string TrapId(const engine::GameObject& object) {
    std::string id = object.Name();
    for (const engine::GameObject* above = object.Parent(); above && above->Parent(); above = above->Parent())
        id = above->Name() + "/" + id;
    return id;
}

// Every trap at or below `object`, active or not: one in a switched-off object is off.
void AddTraps(const engine::GameObject& object, const engine::Vector3& position, int cells,
              std::vector<TrapReport>& reports) {
    for (const auto& component : object.Components()) {
        const auto* trap = dynamic_cast<const TrapStatus*>(component.get());
        if (!trap || !component->IsAlive() || !Near(object, position, cells)) continue;
        const TrapState state = component->IsActiveAndEnabled() ? trap->CurrentTrapState() : TrapState::off;
        reports.push_back({TrapId(object), state});
    }
    for (const auto& child : object.Children())
        AddTraps(*child, position, cells, reports);
}

} // namespace

std::vector<TrapReport> TrapsNear(const engine::World& world, const engine::Vector3& position, int cells) {
    std::vector<TrapReport> reports;
    for (const auto& root : world.Roots())
        AddTraps(*root, position, cells, reports);
    std::sort(reports.begin(), reports.end(),
              [](const TrapReport& a, const TrapReport& b) { return a.id < b.id; });
    return reports;
}

} // namespace game
