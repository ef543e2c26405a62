#pragma once
// A small saveable world for the save system's tests: two test components (a counter that is
// saved and a component that never is), the fixture scene of fixtures/ (a top-level lamp, a jar
// below a plain shelf board, a chest made from a template with a lid and a coin inside), a message
// line, and helpers to read and write the save file and to find what was logged.

#include "engine/core/Log.h"
#include "engine/data/SourceTree.h"
#include "engine/data/TypeRegistry.h"
#include "game/messages/HeroText.h"
#include "game/save/EncryptionUtility.h"
#include "game/save/ISaveable.h"
#include "game/save/SaveLoadSystem.h"
#include "game/save/SaveRecordTypes.h"
#include "game/save/SaveableEntity.h"
#include "game/save/SaveablePrefabs.h"
#include "tests/game/save/CounterData.h"
#include "tests/game/support/GameWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace save_testing {

class TestCounter : public engine::Component, public game::ISaveable {
public:
    using CounterData = save_testing::CounterData;
    int count = 0;
    float weight = 0;
    std::vector<std::string> tags;
    int postInstantiations = 0;

    static void DeclareFields(engine::FieldTable<TestCounter>& table) {
        table.Field("count", &TestCounter::count)
            .Field("weight", &TestCounter::weight)
            .Field("tags", &TestCounter::tags);
    }
    game::SaveRecord SaveState() override { return game::SaveRecord::Of(CounterData{count, weight, tags}); }
    void LoadState(const game::SaveRecord& state) override {
        if (const auto* data = state.As<CounterData>()) {
            count = data->count;
            weight = data->weight;
            tags = data->tags;
        }
    }
    void PostInstantiation(const game::SaveRecord&) override { ++postInstantiations; }
};

// Never saved; it still takes its place in the component keys.
class TestSilent : public engine::Component, public game::ISaveable {
public:
    bool NeedsToBeSaved() const override { return false; }
    game::SaveRecord SaveState() override { return {}; }
    void LoadState(const game::SaveRecord&) override {}
};

inline std::string ReadFixture(const std::string& name) {
    std::ifstream file(engine::SourceTree() / "tests/game/save/fixtures" / name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class SaveTest : public ::testing::Test {
public: // the rows of table tests reach in too
    SaveTest() {
        engine::TypeRegistry::Global().Add<TestCounter>("TestCounter");
        engine::TypeRegistry::Global().Add<TestSilent>("TestSilent");
        game::SaveRecordTypes::Global().Add<TestCounter::CounterData>("TestCounter+CounterData");
        game::SaveLoadSystem::encrypt = false;
        world.content().AddTemplate("TestChest", ReadFixture("TestChest.json"));
        // Only the chest can be re-created.
        world->AddSystem(std::make_unique<game::SaveablePrefabs>(world.world()))
            .prefabs()
            .push_back("TestChest");
    }
    ~SaveTest() override {
        game::SaveLoadSystem::encrypt = false;
        game::EncryptionUtility::ResetKeys();
    }

    // The scene as it stands once it has run its first frame (a save refuses to run before that).
    void LoadFixtureScene() {
        ASSERT_TRUE(world.Load("SaveFixture", ReadFixture("SaveFixture.json")));
        world.Frames(1);
    }

    engine::GameObject& Object(std::string_view path) {
        engine::GameObject* found = world->Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    TestCounter& Counter(std::string_view path, std::size_t index = 0) {
        return *Object(path).GetComponents<TestCounter>().at(index);
    }
    // The save file's text, or with `suffix` the text of a file beside it ("".damaged"); "" when missing.
    // Each waits for the saves under way first, as the game does before it reads or replaces the file.
    std::string SaveFileText(const std::string& suffix = {}) {
        game::SaveLoadSystem::WaitForSaves(world.world());
        std::ifstream file(game::SaveLoadSystem::fullSavePath(world.world()).string() + suffix, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    void WriteSaveFile(const std::string& text) {
        game::SaveLoadSystem::WaitForSaves(world.world());
        ASSERT_TRUE(engine::Files::WriteText(game::SaveLoadSystem::fullSavePath(world.world()), text).Ok());
    }
    std::string HeroMessage() {
        game::SaveLoadSystem::WaitForSaves(world.world()); // a save is told of once it is on the disk
        const game::HeroText* line = game::HeroText::Instance.Get();
        return line && line->heroText ? line->heroText->text : std::string("(no message line)");
    }
    // Every kept log line, one a line, for failure messages.
    static std::string LogText() {
        std::string text;
        for (const engine::LogLine& line : engine::Log::Lines())
            text += line.text + "\n";
        return text;
    }

    testing_support::GameWorld world;
};

} // namespace save_testing
