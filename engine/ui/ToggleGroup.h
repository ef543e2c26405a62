#pragma once
// Toggles of which at most one is on (exactly one unless allowSwitchOff). Toggles join the group
// named in their `group` field while they are enabled; at start-up the group settles what the
// data gave it (the first toggle on wins; with none on and no switch-off, the first is turned on).

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"

#include <vector>

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    static void DeclareFields(FieldTable<ToggleGroup>& table);

    void Add(Toggle& toggle);
    void Remove(Toggle& toggle);
    // Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle& toggle, bool notify);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;

    void Start() override;

private:
    std::vector<Ref<Toggle>> toggles_;
};

} // namespace engine
