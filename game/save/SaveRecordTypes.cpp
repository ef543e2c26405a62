#include "game/save/SaveRecordTypes.h"

#include "engine/core/Log.h"

namespace game {

SaveRecordTypes& SaveRecordTypes::Global() {
    static SaveRecordTypes types;
    return types;
}

bool SaveRecordTypes::Insert(Entry entry) {
    // Two types under one tag would write one and read it back as the other.
    if (const auto taken = byTag_.find(entry.tag);
        taken != byTag_.end() && taken->second->type != entry.type) {
        engine::Log::Errorf("The save record type tag \"{}\" is taken by {}; {} was not registered",
                            entry.tag, taken->second->type.name(), entry.type.name());
        return false;
    }
    // One type under two tags would write the later tag into files that hold the earlier one.
    auto& slot = byType_[entry.type];
    if (slot && slot->tag != entry.tag) {
        engine::Log::Errorf("The save record type {} is registered as \"{}\"; \"{}\" was not registered",
                            entry.type.name(), slot->tag, entry.tag);
        return false;
    }
    if (!slot) slot = std::make_unique<Entry>();
    *slot = std::move(entry); // the same pair again: its functions are brought up to date
    byTag_[slot->tag] = slot.get();
    return true;
}

const SaveRecordTypes::Entry* SaveRecordTypes::FindTag(std::string_view tag) const {
    const auto found = byTag_.find(tag);
    return found == byTag_.end() ? nullptr : found->second;
}

const SaveRecordTypes::Entry* SaveRecordTypes::FindType(std::type_index type) const {
    const auto found = byType_.find(type);
    return found == byType_.end() ? nullptr : found->second.get();
}

const SaveRecordTypes::ComponentEntry* SaveRecordTypes::FindComponent(std::type_index component) const {
    const auto found = components_.find(component);
    return found == components_.end() ? nullptr : &found->second;
}

const std::string& SaveRecordTypes::TagOf(std::type_index type, std::string& error) const {
    static const std::string none;
    if (const Entry* entry = FindType(type)) return entry->tag;
    error = UnregisteredRecordError(type);
    return none;
}

const std::string* RegisteredSaveTag(std::type_index type) {
    const SaveRecordTypes::Entry* entry = SaveRecordTypes::Global().FindType(type);
    return entry ? &entry->tag : nullptr;
}

std::string UnregisteredRecordError(std::type_index type) {
    return fmt::format("the record type {} has no registered type tag", type.name());
}

} // namespace game
