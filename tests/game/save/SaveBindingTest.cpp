// A component's one list of saved fields: the record it saves, the file layout of that record and
// the order in which a load applies it all follow from the list; the record table keeps one tag
// per type and one type per tag.

#include "game/save/SaveBinding.h"
#include "engine/core/Log.h"
#include "game/save/SaveDocument.h"
#include "game/save/SaveRecordTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::Log;
using engine::LogLevel;

namespace {

// A lamp keeps its oil in a member and works its flame out; what a load did is written down.
class Lamp : public game::ISaveable {
public:
    struct LampData {
        int oil = 0;
        bool lit = false;
        std::vector<std::string> owners;
    };

    int oil = 0;
    float flame = 0;
    std::vector<std::string> owners;
    std::vector<std::string> loadSteps;

    static void BindSaveFields(game::SaveBinding<Lamp, LampData>& bind) {
        bind.Field("oil", &LampData::oil, &Lamp::oil)
            .Field(
                "lit", &LampData::lit, [](const Lamp& lamp) { return lamp.flame > 0; },
                [](Lamp& lamp, const bool& lit) {
                    lamp.flame = lit ? 1.0f : 0.0f;
                    lamp.loadSteps.push_back("lit, oil " + std::to_string(lamp.oil));
                })
            .Field("owners", &LampData::owners, &Lamp::owners)
            .AfterLoad([](Lamp& lamp) {
                lamp.loadSteps.push_back("shown, owners " + std::to_string(lamp.owners.size()));
            });
    }
};

// Saveable, but its folder never bound a record to it.
class Forgotten : public game::ISaveable {};

struct OtherData {
    int oil = 0;
    static void DeclareFields(game::SaveFields<OtherData>& fields) { fields.Field("oil", &OtherData::oil); }
};

class SaveBindingTest : public ::testing::Test {
protected:
    SaveBindingTest() { game::SaveRecordTypes::Global().AddComponentRecord<Lamp>("Lamp+LampData"); }
};

TEST_F(SaveBindingTest, TheRecordIsFilledFromTheBindingAndWrittenInItsOrder) {
    Lamp lamp;
    lamp.oil = 3;
    lamp.flame = 0.5f;
    lamp.owners = {"Ada"};
    const game::SaveRecord state = lamp.SaveState();
    const auto* record = state.As<Lamp::LampData>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->oil, 3);
    EXPECT_TRUE(record->lit);
    EXPECT_EQ(record->owners, std::vector<std::string>{"Ada"});

    auto entity = std::make_shared<game::EntityRecord>();
    entity->components.emplace_back("0Lamp", state);
    game::StateDictionary document;
    document.Set("lamp", entity);
    const engine::Result<std::string> text = game::WriteSaveDocument(document);
    ASSERT_TRUE(text.Ok()) << text.error;
    const std::size_t tag = text->find("\"$type\": \"Lamp+LampData, Draskmere\"");
    const std::size_t oil = text->find("\"oil\": 3");
    const std::size_t lit = text->find("\"lit\": true");
    const std::size_t owners = text->find("\"owners\"");
    ASSERT_NE(tag, std::string::npos) << *text;
    EXPECT_LT(tag, oil);
    EXPECT_LT(oil, lit);
    EXPECT_LT(lit, owners);
    ASSERT_NE(owners, std::string::npos) << *text;

    const engine::Result<game::StateDictionary> read = game::ReadSaveDocument(*text);
    ASSERT_TRUE(read.Ok()) << read.error;
    Lamp loaded;
    loaded.LoadState((*read->Find("lamp"))->components.front().second);
    EXPECT_EQ(loaded.oil, 3);
    EXPECT_EQ(loaded.flame, 1.0f);
    EXPECT_EQ(loaded.owners, std::vector<std::string>{"Ada"});
}

// Fields go in as the list declares them, and the step after the fields sees them all.
TEST_F(SaveBindingTest, ALoadAppliesTheFieldsInOrderThenTheStepAfterThem) {
    Lamp lamp;
    lamp.LoadState(game::SaveRecord::Of(Lamp::LampData{7, true, {"Ada", "Bo"}}));
    EXPECT_EQ(lamp.loadSteps, (std::vector<std::string>{"lit, oil 7", "shown, owners 2"}));
}

TEST_F(SaveBindingTest, ARecordOfAnotherTypeChangesNothing) {
    Lamp lamp;
    lamp.oil = 2;
    lamp.LoadState(game::SaveRecord::Of(OtherData{9}));
    lamp.LoadState(game::SaveRecord{});
    EXPECT_EQ(lamp.oil, 2);
    EXPECT_TRUE(lamp.loadSteps.empty());
}

TEST_F(SaveBindingTest, ASaveableWithoutABindingSaysSoAndSavesNothing) {
    Log::Clear();
    Forgotten forgotten;
    EXPECT_FALSE(forgotten.SaveState().HasValue());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no record is bound to it"));
}

struct PlateData {
    bool pressed = false;
    static void DeclareFields(game::SaveFields<PlateData>& fields) {
        fields.Field("pressed", &PlateData::pressed);
    }
};

// One tag per type, one type per tag; the same pair again (every new world registers the game's
// records) is no mistake.
TEST_F(SaveBindingTest, ATypeUnderASecondTagIsRefusedAndTheSamePairAgainIsNot) {
    auto& types = game::SaveRecordTypes::Global();
    types.Add<PlateData>("Plate+PlateData");
    Log::Clear();
    types.Add<PlateData>("Plate+PlateData");
    types.AddComponentRecord<Lamp>("Lamp+LampData");
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "registered"));

    types.Add<PlateData>("Trap+PlateData");
    types.AddComponentRecord<Lamp>("Torch+LampData");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "is registered as \"Plate+PlateData, Draskmere\""));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "is registered as \"Lamp+LampData, Draskmere\""));
    EXPECT_EQ(types.FindTag("Trap+PlateData, Draskmere"), nullptr);
    EXPECT_EQ(types.FindTag("Torch+LampData, Draskmere"), nullptr);
    std::string error;
    EXPECT_EQ(types.TagOf(typeid(Lamp::LampData), error), "Lamp+LampData, Draskmere");
    EXPECT_NE(types.FindComponent(typeid(Lamp)), nullptr);
}

} // namespace
