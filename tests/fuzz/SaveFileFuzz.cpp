// Fuzz target for the save-file reader (libFuzzer; built by tools/fuzz, not by the test build).
// Any input must be read or refused without a crash; what is read must write back to a document
// that reads again and writes to the very same text. It knows the save system's own records, the
// hero's and the play time's, and one record of every field kind (the tests' counter), so the
// seeds (the tests' fixture saves and real saves of the game) are read whole.

#ifdef DRASKMERE_FUZZ

#include "game/flow/Uptime.h"
#include "game/hero/GridCrawlerController.h"
#include "game/save/EncryptionUtility.h"
#include "game/save/SaveDocument.h"
#include "game/save/SaveValues.h"
#include "tests/game/save/CounterData.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using save_testing::CounterData;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    game::SaveRecordTypes& types = game::SaveRecordTypes::Global();
    game::RegisterSaveValueRecords(types);
    types.Add<game::GridCrawlerController::HeroData>("GridCrawlerController+HeroData");
    types.Add<game::Uptime::UptimeData>("Uptime+UptimeData");
    types.Add<CounterData>("TestCounter+CounterData");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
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

#endif
