// Enum fields in data: written by name, or by number where saved files and older content hold
// numbers; anything else is refused naming the file, object, field and the names allowed.

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <optional>

using namespace engine;

namespace {

// The values run from 0 without gaps, which lets a value serve as the index of its name.
enum class Weather { Clear, Rain, Storm };

} // namespace

// A specialisation has to be declared in a namespace that encloses the template, so the unnamed
// namespace is closed around it. It also has to come before the first use for Weather. The names
// must stand in the order of the enum values, or numbers and names in data would disagree.
template <> struct engine::EnumNames<Weather> {
    static constexpr std::string_view names[] = {"Clear", "Rain", "Storm"};
};

namespace {

class Sky : public Component {
public:
    Weather weather = Weather::Clear;
    std::vector<Weather> forecast;
    // Ties the names used in data to the members, one holding a single enum and one a list, so
    // both ways of reading are covered.
    static void DeclareFields(FieldTable<Sky>& table) {
        table.Field("weather", &Sky::weather).Field("forecast", &Sky::forecast);
    }
};

class EnumFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry is global and this runs before each test of the fixture, so the same type
        // may be added more than once in a process.
        TypeRegistry::Global().Add<Sky>("Sky");
        // Without this, an error logged by an earlier test could satisfy a later Contains.
        Log::Clear();
    }
    // The weather the scene reads from `value`, or none when the scene is refused.
    std::optional<Weather> LoadWeather(const std::string& value) {
        // The value is pasted into the JSON as it stands, so a name has to bring its own quotes
        // while numbers, null and objects go in bare.
        if (!world.Load("Sky",
                        R"({"objects": [{"name": "Above", "components": [{"type": "Sky", "weather": )" +
                            value + "}]}]}"))
            return std::nullopt;
        return world->Find("Above")->GetComponent<Sky>()->weather;
    }
    testing_support::TestWorld world;
};

TEST(EnumNames, OneListGivesNamesAndCount) {
    static_assert(EnumCount<Weather>() == 3);
    EXPECT_EQ(EnumName(Weather::Storm), "Storm");
    // A value outside the list gives a placeholder and does not read past the end of the names.
    EXPECT_EQ(EnumName(static_cast<Weather>(7)), "?");
    EXPECT_EQ(EnumFromName<Weather>("Rain"), Weather::Rain);
    // Names must match in case as well.
    EXPECT_EQ(EnumFromName<Weather>("rain"), std::nullopt);
    EXPECT_EQ(ToText(Weather::Rain), "Rain");
}

TEST_F(EnumFieldTest, ANameOrANumberIsReadAndAnythingElseIsRefused) {
    struct Case {
        const char* value;
        std::optional<Weather> read;
    };
    // A number counts when it is whole and within the list: 1.0 is taken as 1, while 3 is one past
    // Storm and 1.5 lies between two values. An empty optional marks a value that must be refused.
    const Case cases[] = {
        {R"("Storm")", Weather::Storm},
        {"1", Weather::Rain},
        {"1.0", Weather::Rain},
        {"0", Weather::Clear},
        {R"("storm")", {}},
        {R"("")", {}},
        {"3", {}},
        {"-1", {}},
        {"1.5", {}},
        {"true", {}},
        {"null", {}},
        {R"({"name": "Rain"})", {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.value);
        // Cleared for every case, so the error found below belongs to this value.
        Log::Clear();
        EXPECT_EQ(LoadWeather(each.value), each.read);
        if (!each.read) {
            // The text stops before the refused value, so one expectation fits all the refused
            // cases.
            EXPECT_TRUE(Log::Contains(LogLevel::Error, R"(object "Above", component Sky: field "weather": )"
                                                       R"(expected one of "Clear", "Rain", "Storm", got )"));
        }
    }
}

TEST_F(EnumFieldTest, TheRefusalNamesTheFileAndTheListItem) {
    // Items are counted from 0: "Rain" and the number 2 are fine, and "Hail" is item 2. One bad
    // item refuses the whole scene.
    EXPECT_FALSE(world.Load("Sky", R"({"objects": [{"name": "Above", "components": [
        {"type": "Sky", "forecast": ["Rain", 2, "Hail"]}]}]})"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "scene Sky"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error,
                              R"(field "forecast": item 2: expected one of "Clear", "Rain", )"
                              R"("Storm", got "Hail")"));
}

TEST_F(EnumFieldTest, AListOfNamesReadsAndPrintsByName) {
    ASSERT_TRUE(world.Load("Sky", R"({"objects": [{"name": "Above", "components": [
        {"type": "Sky", "forecast": ["Rain", 2, "Clear"]}]}]})"));
    const Sky& sky = *world->Find("Above")->GetComponent<Sky>();
    EXPECT_EQ(sky.forecast, (std::vector{Weather::Rain, Weather::Storm, Weather::Clear}));
    // The registered field can turn its value into text without the caller knowing the type. Storm
    // was given as 2 but is printed by name.
    const FieldInfo* forecast = TypeRegistry::Global().Find("Sky")->fields.Find("forecast");
    EXPECT_EQ(forecast->text(&sky), "[Rain, Storm, Clear]");
}

} // namespace
