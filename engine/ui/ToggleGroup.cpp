/*
 * Holds the enabled toggles that exclude one another and turns the others off when one goes on.
 * The toggles add and remove themselves, and call back here from their own setter, so the two
 * classes recurse into each other.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

void ToggleGroup::DeclareFields(FieldTable<ToggleGroup>& table) {
    table.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

void ToggleGroup::Add(Toggle& toggle) {
    // Erasing first keeps a toggle from being listed twice; one added again moves to the end.
    std::erase_if(toggles_, [&](const Ref<Toggle>& each) { return !each || each == &toggle; });
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::Remove(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& each) { return !each || each == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Handlers may enable or disable toggles, which changes toggles_, so the loop walks a copy.
    const std::vector<Ref<Toggle>> members = toggles_;
    for (const Ref<Toggle>& each : members) {
        Toggle* other = each.Get();
        if (!other || other == &toggle || !other->IsOn()) continue;
        if (notify)
            other->SetIsOn(false);
        else
            other->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::ranges::any_of(toggles_, [](const Ref<Toggle>& each) { return each && each->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& each : toggles_)
        if (each && each->IsOn()) on.push_back(each.Get());
    return on;
}

void ToggleGroup::Start() {
    std::erase_if(toggles_, [](const Ref<Toggle>& each) { return !each; });
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) toggles_.front()->SetIsOn(true);
    const std::vector<Toggle*> on = ActiveToggles();
    // Starts at 1 to keep the first toggle on; the others' change handlers run.
    for (std::size_t i = 1; i < on.size(); ++i)
        on[i]->SetIsOn(false);
}

} // namespace engine
