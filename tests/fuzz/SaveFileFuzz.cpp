// Fuzz target for the save-file reader: any input must be read or refused without a crash; what
// is read must write back to a document that reads again and writes to the very same text. And
// the state read must be the document's: the same entities in the file's order (an ID given again
// keeps its first place and takes its last record, as JSON readers do), each with the metadata the
// file gives it (names, IDs, template, flags) and as many children. It knows every record of the
// game and one record of every field kind (the tests' counter), so the seeds (the tests' saves and
// real saves of the game) are read whole.

#include "engine/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/save/EncryptionUtility.h"
#include "game/save/SaveDocument.h"
#include "game/save/SaveJson.h"
#include "game/save/SaveRecordTypes.h"
#include "tests/game/save/CounterData.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using game::SaveJson;

std::string Text(const SaveJson& value, const char* member) {
    const auto found = value.find(member);
    return found != value.end() && found->is_string() ? found->get<std::string>() : std::string();
}

bool Flag(const SaveJson& value, const char* member) {
    const auto found = value.find(member);
    return found != value.end() && found->is_boolean() && found->get<bool>();
}

// Whether an entity record read is the one the file gives.
bool SameEntity(const game::EntityRecordPtr& read, const SaveJson& given) {
    if (given.is_null()) return read == nullptr;
    if (!read || !given.is_object()) return false;
    const auto meta = given.find("ObjectMetadata");
    if (read->hasMetadata != (meta != given.end())) return false;
    if (meta != given.end()) {
        if (meta->is_null() != !read->metadata) return false;
        if (read->metadata) {
            const game::ObjectMetadata& m = *read->metadata;
            if (m.name != Text(*meta, "name") || m.thisID != Text(*meta, "thisID") ||
                m.parentName != Text(*meta, "parentName") || m.prefabID != Text(*meta, "prefabID") ||
                m.thisChildID != Text(*meta, "thisChildID") || m.hasPrefab != Flag(*meta, "hasPrefab") ||
                m.saveTransform != Flag(*meta, "saveTransform") ||
                m.needsToBeReinstantiated != Flag(*meta, "needsToBeReinstantiated"))
                return false;
        }
    }
    const auto children = given.find("ChildData");
    if (children == given.end() || children->is_null()) return !read->childData;
    const auto listed = children->find("$values");
    if (listed == children->end()) return false;
    const SaveJson& values = *listed;
    if (!read->childData || read->childData->size() != values.size()) return false;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!SameEntity((*read->childData)[i], values[i])) return false;
    return true;
}

// The state read against the document parsed as plain JSON.
void CheckAgainstTheDocument(const game::StateDictionary& state, std::string_view text) {
    SaveJson document;
    try {
        document = SaveJson::parse(text);
    } catch (const SaveJson::exception&) {
        return; // what this reader cannot tell apart from the save reader's limits is not compared
    }
    std::size_t entity = 0;
    for (const auto& [id, record] : document.items()) {
        if (id == "$type") continue;
        if (id == game::kVersionMember && !record.is_object() && !record.is_null()) continue;
        if (entity >= state.Size() || state.Entries()[entity].first != id ||
            !SameEntity(state.Entries()[entity].second, record))
            std::abort();
        ++entity;
    }
    if (entity != state.Size()) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    engine::RegisterEngineTypes(engine::TypeRegistry::Global());
    game::RegisterGameTypes(engine::TypeRegistry::Global());
    game::SaveRecordTypes::Global().Add<save_testing::CounterData>("TestCounter+CounterData");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::Clear(); // what the last input said
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)game::EncryptionUtility::Decrypt(text); // the enciphered path sees the same bytes
    const engine::Result<game::StateDictionary> state = game::ReadSaveDocument(text);
    if (!state) return 0;
    CheckAgainstTheDocument(*state, text);
    const engine::Result<std::string> written = game::WriteSaveDocument(*state);
    if (!written) return 0; // a value that cannot be written faithfully is refused, not garbled
    const engine::Result<game::StateDictionary> again = game::ReadSaveDocument(*written);
    if (!again) std::abort();
    CheckAgainstTheDocument(*again, *written);
    const engine::Result<std::string> rewritten = game::WriteSaveDocument(*again);
    if (!rewritten || *rewritten != *written) std::abort();
    return 0;
}
