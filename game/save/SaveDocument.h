#pragma once
// The state dictionary (entity ID to entity record) and its one file form. An entity record holds
// the saved components' records under their component keys ("0DoorMain"), the entity's metadata
// and the records of the entities below it. Reading checks the whole document before anyone uses
// it: bad JSON, a tag inside a record that names no record type, a value of the wrong type, all
// fail the read with a message that says where; a null record or null metadata is kept for the
// loader to warn about. A component record of a type this build does not know (a newer build's
// component) is passed over and noted, as a member it does not know is.

#include "engine/core/Result.h"
#include "game/save/SaveRecord.h"
#include "game/save/SaveValues.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

struct EntityRecord;
// Null stands for an empty record ("null" in the file).
using EntityRecordPtr = std::shared_ptr<const EntityRecord>;

struct EntityRecord {
    std::vector<std::pair<std::string, SaveRecord>> components; // component key -> state, in order
    bool hasMetadata = false;                                   // the "ObjectMetadata" member is there
    std::optional<ObjectMetadata> metadata;                     // empty when that member holds null
    std::optional<std::vector<EntityRecordPtr>> childData;

    const SaveRecord* Find(std::string_view componentKey) const;
};

class StateDictionary {
public:
    // Replaces a record already under the ID, keeping its place.
    void Set(const std::string& id, EntityRecordPtr record);
    const EntityRecordPtr* Find(const std::string& id) const;
    const std::vector<std::pair<std::string, EntityRecordPtr>>& Entries() const { return entries_; }
    bool Empty() const { return entries_.empty(); }
    std::size_t Size() const { return entries_.size(); }

private:
    std::vector<std::pair<std::string, EntityRecordPtr>> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

// Type tags of the dictionaries and of the ChildData list.
extern const std::string kDictionaryTag;
extern const std::string kChildDataTag;

// The layout of the save files this build writes, in the root's "version" member right after its
// "$type" (a root member holding a record or null is an entity, whatever its ID). Files without
// the member come from builds before it: version 0.
inline constexpr int kSaveVersion = 1;
inline constexpr std::string_view kVersionMember = "version";

// What a read passed over without refusing the file.
struct SaveReadNotes {
    int version = 0;
    // Members this build does not know, each with the entity and record it was in:
    // "\"lamp\": \"0TestCounter\": TestCounter+CounterData, Draskmere has no field \"colour\"".
    std::vector<std::string> skipped;
};

// The document's text, or why it cannot be written faithfully (a value that is not finite, a
// record type nobody registered...).
engine::Result<std::string> WriteSaveDocument(const StateDictionary& state);
engine::Result<StateDictionary> ReadSaveDocument(std::string_view text, SaveReadNotes* notes = nullptr);

} // namespace game
