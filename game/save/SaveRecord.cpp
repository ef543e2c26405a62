/*
 * Keeps the save record types in two maps that lead to the same entries: byType_ owns an entry and
 * byTag_ holds a bare pointer to it. Insert keeps the two maps in step, and the lookups only read
 * them, giving null for a tag or type that is not there.
 */
#include "game/save/SaveRecord.h"

#include "engine/core/Log.h"

namespace game {

SaveRecordTypes& SaveRecordTypes::Global() {
    static SaveRecordTypes types;
    return types;
}

void SaveRecordTypes::Insert(Entry entry) {
    // Two types under one tag would write one and read it back as the other.
    if (const auto taken = byTag_.find(entry.tag);
        taken != byTag_.end() && taken->second->type != entry.type) {
        engine::Log::Errorf("The save record type tag \"{}\" is taken by {}; {} was not registered",
                            entry.tag, taken->second->type.name(), entry.type.name());
        return;
    }
    auto& slot = byType_[entry.type];
    // The old tag goes before the entry is overwritten, since its text is lost afterwards and the
    // tag would go on leading to an entry that now bears another.
    if (slot)
        byTag_.erase(slot->tag);
    else
        slot = std::make_unique<Entry>();
    *slot = std::move(entry);
    byTag_[slot->tag] = slot.get();
}

const SaveRecordTypes::Entry* SaveRecordTypes::FindTag(std::string_view tag) const {
    const auto found = byTag_.find(tag);
    return found == byTag_.end() ? nullptr : found->second;
}

const SaveRecordTypes::Entry* SaveRecordTypes::FindType(std::type_index type) const {
    const auto found = byType_.find(type);
    return found == byType_.end() ? nullptr : found->second.get();
}

const std::string& SaveRecordTypes::TagOf(std::type_index type, std::string& error) const {
    static const std::string none;
    if (const Entry* entry = FindType(type)) return entry->tag;
    error = fmt::format("the record type {} has no registered type tag", type.name());
    return none;
}

} // namespace game
