#include "game/save/ISaveable.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "game/save/SaveRecordTypes.h"

#include <typeinfo>

namespace game {

namespace {

// The binding registered for the component's own type. A saveable without one (and without
// SaveState and LoadState of its own) is missing from its folder's types file.
const SaveRecordTypes::ComponentEntry* BindingOf(const ISaveable& saveable) {
    if (const auto* found = SaveRecordTypes::Global().FindComponent(typeid(saveable))) return found;
    const auto* component = dynamic_cast<const engine::Component*>(&saveable);
    engine::Log::Errorf("{} is saveable but no record is bound to it (AddComponentRecord in its folder's "
                        "types file); it is saved and loaded as nothing",
                        component ? component->TypeName() : std::string(typeid(saveable).name()));
    return nullptr;
}

} // namespace

SaveRecord ISaveable::SaveState() {
    const auto* binding = BindingOf(*this);
    return binding ? binding->save(*this) : SaveRecord{};
}

std::string ISaveable::CheckState(const SaveRecord& state) const {
    // A component with a LoadState of its own and no binding has no rules to check.
    const auto* binding = SaveRecordTypes::Global().FindComponent(typeid(*this));
    return binding && binding->check ? binding->check(*this, state) : std::string();
}

void ISaveable::LoadState(const SaveRecord& state) {
    if (const auto* binding = BindingOf(*this)) binding->load(*this, state);
}

} // namespace game
