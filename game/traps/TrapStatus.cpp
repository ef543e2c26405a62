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

// Never destroyed: a world that outlives the statics (one kept to the program's end) still takes
// its traps off the list as it goes.
std::vector<TrapStatus*>& TrapList() {
    static auto* traps = new std::vector<TrapStatus*>();
    return *traps;
}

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

// Where a component stands in the object tree: the place of each object from the root down among
// its siblings, then the component's place on its object. Traps of one id keep this order.
std::vector<std::size_t> TreePlace(const engine::Component& component) {
    const engine::GameObject& object = component.gameObject();
    const auto& components = object.Components();
    std::vector<std::size_t> place{
        static_cast<std::size_t>(std::find_if(components.begin(), components.end(),
                                              [&](const auto& each) { return each.get() == &component; }) -
                                 components.begin())};
    for (const engine::GameObject* at = &object; at; at = at->Parent())
        place.push_back(at->SiblingIndex());
    std::reverse(place.begin(), place.end());
    return place;
}

} // namespace

TrapStatus::TrapStatus() {
    std::vector<TrapStatus*>& traps = TrapList();
    listed_ = traps.size();
    traps.push_back(this);
}

TrapStatus::~TrapStatus() {
    // The last trap of the list takes this one's place.
    std::vector<TrapStatus*>& traps = TrapList();
    traps[listed_] = traps.back();
    traps[listed_]->listed_ = listed_;
    traps.pop_back();
}

const std::vector<TrapStatus*>& TrapStatus::All() {
    return TrapList();
}

std::vector<TrapReport> TrapsNear(const engine::World& world, const engine::Vector3& position, int cells) {
    struct Found {
        TrapReport report;
        std::vector<std::size_t> treePlace;
    };
    std::vector<Found> found;
    for (const TrapStatus* trap : TrapStatus::All()) {
        const auto* component = dynamic_cast<const engine::Component*>(trap);
        // A trap being made is not on an object yet; one of another world is not this one's.
        if (!component || !component->IsAlive() || !component->HasObject() || &component->world() != &world)
            continue;
        const engine::GameObject& object = component->gameObject();
        if (!Near(object, position, cells)) continue;
        const TrapState state = component->IsActiveAndEnabled() ? trap->CurrentTrapState() : TrapState::off;
        found.push_back({{TrapId(object), state}, TreePlace(*component)});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.report.id != b.report.id ? a.report.id < b.report.id : a.treePlace < b.treePlace;
    });
    std::vector<TrapReport> reports;
    reports.reserve(found.size());
    for (Found& each : found)
        reports.push_back(std::move(each.report));
    return reports;
}

} // namespace game
