// Fuzz target for the save-file reader: any input must be read or refused without a crash; what
// is read must write back to a document that reads again and writes to the very same text. It
// knows every record of the game and one record of every field kind (the tests' counter), so the
// seeds (the tests' saves and real saves of the game) are read whole.

#include "engine/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/save/EncryptionUtility.h"
#include "game/save/SaveDocument.h"
#include "game/save/SaveRecordTypes.h"
#include "tests/game/save/CounterData.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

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
    const engine::Result<std::string> written = game::WriteSaveDocument(*state);
    if (!written) return 0; // a value that cannot be written faithfully is refused, not garbled
    const engine::Result<game::StateDictionary> again = game::ReadSaveDocument(*written);
    if (!again) std::abort();
    const engine::Result<std::string> rewritten = game::WriteSaveDocument(*again);
    if (!rewritten || *rewritten != *written) std::abort();
    return 0;
}
