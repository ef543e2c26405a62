/*
 * Builds each library's lookup map from its groups when the component wakes and answers name
 * lookups from that map afterwards, so a lookup depends on Awake having run. One template serves
 * all three libraries, each passing a lambda that picks the value to store. A name that isn't
 * found gives an empty clip reference rather than an error.
 */
#include "game/audio/SoundLibrary.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {
namespace {

// Adds the groups in order and stops at the first name met twice.
template <class Group, class Table, class ValueOf>
void BuildTable(const std::vector<Group>& groups, Table& table, const char* library, ValueOf valueOf) {
    // Starting empty lets Awake run again without every name clashing with its own earlier entry.
    table.clear();
    for (const Group& group : groups) {
        if (table.contains(group.name)) {
            engine::Log::Errorf(
                "{}: the name \"{}\" is used twice; the groups from there on are not registered", library,
                group.name);
            return;
        }
        table.emplace(group.name, valueOf(group));
    }
}

} // namespace

void SoundLibrary::Awake() {
    BuildTable(soundGroups, groupDictionary, "SoundLibrary",
               [](const SoundGroup& group) { return group.clip; });
}

engine::AudioClipRef SoundLibrary::GetClipFromName(std::string_view name) {
    auto found = groupDictionary.find(name);
    // A group without clips counts as unknown, which also keeps the pick below from indexing an
    // empty vector.
    if (found == groupDictionary.end() || found->second.empty()) return {};
    const auto& clips = found->second;
    // This relies on Range leaving out its upper bound: three clips give indices 0 to 2.
    return clips[static_cast<std::size_t>(Dice().Range(0, static_cast<int>(clips.size())))];
}

void MusicLibrary::Awake() {
    BuildTable(musicGroups, groupDictionary, "MusicLibrary",
               [](const MusicGroup& group) { return group.clip; });
}

engine::AudioClipRef MusicLibrary::GetClipFromName(std::string_view name) const {
    auto found = groupDictionary.find(name);
    return found == groupDictionary.end() ? engine::AudioClipRef() : found->second;
}

void AmbientLibrary::Awake() {
    BuildTable(ambientGroups, groupDictionary, "AmbientLibrary",
               [](const AmbientGroup& group) { return group.clip; });
}

engine::AudioClipRef AmbientLibrary::GetClipFromName(std::string_view name) const {
    auto found = groupDictionary.find(name);
    return found == groupDictionary.end() ? engine::AudioClipRef() : found->second;
}

} // namespace game
