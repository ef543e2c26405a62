// Fuzz target for the save-file reader (libFuzzer; built by tools/fuzz, not by the test build).
// Any input must be read or refused without a crash; what is read must write back to a document
// that reads again and writes to the very same text. It knows the save system's own records, the
// file layout of the game's component records, and one record of every field kind (the tests'
// counter), so the seeds (the tests' fixture saves and real saves of the game) are read whole.
// The game's records take their layout from their components' bindings, which need the whole
// game; the fuzzer keeps copies of those layouts, so that it is built from the save code alone.

#ifdef DRASKMERE_FUZZ

#include "game/save/EncryptionUtility.h"
#include "game/save/SaveDocument.h"
#include "game/save/SaveRecordTypes.h"
#include "game/save/SaveValues.h"
#include "tests/game/save/CounterData.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using save_testing::CounterData;

namespace {

struct HeroPlaceData {
    game::Vector3Data position;
    game::Vector4Data rotation;
    static void DeclareFields(game::SaveFields<HeroPlaceData>& fields) {
        fields.Field("position", &HeroPlaceData::position).Field("rotation", &HeroPlaceData::rotation);
    }
};
struct HeroConditionData {
    float hitPoint = 0, maxHitPoint = 0, manaPoint = 0, maxManaPoint = 0;
    int luckTotal = 0, strengthTotal = 0, movesTotal = 0, killsTotal = 0, secretsTotal = 0;
    bool Poisoned = false;
    int PoisonActive = 0;
    static void DeclareFields(game::SaveFields<HeroConditionData>& fields) {
        using D = HeroConditionData;
        fields.Field("hitPoint", &D::hitPoint)
            .Field("maxHitPoint", &D::maxHitPoint)
            .Field("manaPoint", &D::manaPoint)
            .Field("maxManaPoint", &D::maxManaPoint)
            .Field("luckTotal", &D::luckTotal)
            .Field("strengthTotal", &D::strengthTotal)
            .Field("movesTotal", &D::movesTotal)
            .Field("killsTotal", &D::killsTotal)
            .Field("secretsTotal", &D::secretsTotal)
            .Field("Poisoned", &D::Poisoned)
            .Field("PoisonActive", &D::PoisonActive);
    }
};
struct ExperienceData {
    int Level = 1;
    int TotalExp = 0;
    static void DeclareFields(game::SaveFields<ExperienceData>& fields) {
        fields.Field("Level", &ExperienceData::Level).Field("TotalExp", &ExperienceData::TotalExp);
    }
};
// One per trigger class, as each class's record is a type of its own.
template <int Class> struct TriggeredData {
    bool triggered = false;
    static void DeclareFields(game::SaveFields<TriggeredData>& fields) {
        fields.Field("triggered", &TriggeredData::triggered);
    }
};
struct PlayTimeData {
    float seconds = 0;
    static void DeclareFields(game::SaveFields<PlayTimeData>& fields) {
        fields.Field("seconds", &PlayTimeData::seconds);
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    game::SaveRecordTypes& types = game::SaveRecordTypes::Global();
    game::RegisterSaveValueRecords(types);
    types.Add<HeroPlaceData>("GridCrawlerController+HeroData");
    types.Add<HeroConditionData>("HealthSystem+HeroData");
    types.Add<ExperienceData>("XPSystem+HeroData");
    types.Add<TriggeredData<0>>("XPTrigger+TriggerData");
    types.Add<TriggeredData<1>>("SecretTrigger+TriggerData");
    types.Add<PlayTimeData>("Uptime+UptimeData");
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
