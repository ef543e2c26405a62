// The content checker: the shipped content passes every check (scenes and templates build, save
// IDs are unique, the item table is sound and draws atlas tiles, the items the code uses exist,
// enemies' templates and loot exist), and small broken copies are each refused with the problem
// named. Beside it, every sound name the game's code plays is in the sound libraries.

#include "engine/data/SourceTree.h"
#include "engine/services/Files.h"
#include "engine/ui/Text.h"
#include "game/content/ContentCheck.h"
#include "game/inventory/ItemTable.h"
#include "tests/game/support/GameWorld.h"
#include "tests/support/ReplacedText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

using namespace engine;
using testing_support::GameWorld;

namespace {

// The assertion streams the report's own text, so a failure lists the problems found. The last two
// expectations keep the pass from being an empty one: at least two levels must have been counted,
// and the text must say outright that every level can be finished.
TEST(ContentCheck, TheShippedContentPassesEveryCheckAndEveryLevelCanBeFinished) {
    GameWorld world;
    const game::ContentReport report = game::CheckContent(world.world());
    EXPECT_TRUE(report.Passed()) << report.Text();
    EXPECT_GE(report.levels, 2);
    EXPECT_NE(report.Text().find("every level can be finished"), std::string::npos);
}

// The shipped item table with one text replaced.
std::string ItemTableWith(const std::string& from, const std::string& to) {
    const engine::Result<std::string> table = engine::Files::ReadText(Content::DefaultRoot() / game::kItemTableFile);
    // An ASSERT would not compile in a function that returns a value, so a failed read is recorded
    // here and the replacement goes on with an empty string.
    EXPECT_TRUE(table) << table.error;
    // Callers spell out the padding between the table's columns in the text they look for, so
    // realigning those columns means changing these strings as well.
    return testing_support::Replaced(table ? *table : std::string(), from, to);
}

// One row of a table of damaged content. The test applies breakIt to a fresh world's content first
// and only then runs a check, which fills the report that is searched for the expected text.
struct BrokenCopy {
    const char* what;
    std::function<void(Content&)> breakIt;
    // Matched as a part of the report's text, so it may stop short: "items/items.table:" leaves
    // out the line number that would change with the table.
    const char* expected; // a problem line holds this
    // The check that finds it (every check runs on the shipped content above).
    std::function<void(engine::World&, game::ContentReport&)> check = game::CheckContentFiles;
};

// Each row names the single check that must find its damage, so a problem reported by some other
// check cannot stand in for it. A row that gives no check, such as the last, runs
// CheckContentFiles.
TEST(ContentCheck, EachBrokenCopyIsRefusedWithItsProblemNamed) {
    const BrokenCopy copies[]{
        {"an item drawn with a tile the atlas lacks",
         [](Content& content) {
             // Only the second KeyCopper changes; the first stays, so the row keeps its name and
             // just the tile is wrong.
             content.AddFile(game::kItemTableFile, ItemTableWith("KeyCopper        KeyCopper", "KeyCopper        NoSuchTile"));
         },
         "items/items.table:", game::CheckItems},
        {"a key turned into food",
         [](Content& content) {
             content.AddFile(game::kItemTableFile, ItemTableWith("\"Copper key\"                 misc", "\"Copper key\"                 heal"));
         },
         "item ID 3 is one of keys", game::CheckItems},
        {"a template naming a missing one",
         [](Content& content) {
             content.AddTemplate("Broken Thing", R"({"name": "Broken", "children": [{"template": "NoSuchTemplate"}]})");
         },
         "template Broken Thing does not build", game::CheckTemplatesBuild},
        {"two things sharing a save ID",
         [](Content& content) {
             content.AddScene("Twins", R"({"objects": [
                 {"name": "A", "components": [{"type": "SaveableEntity", "m_ID": "same"}]},
                 {"name": "B", "components": [{"type": "SaveableEntity", "m_ID": "same"}]}]})");
         },
         "share the save ID \"same\"", game::CheckSceneSaveIds},
        {"two signs side by side of one name",
         [](Content& content) {
             // The Torch between the two signs carries a Sign component as well, but its path is
             // Hall/Torch. The clash is between the two paths Hall/Sign, which need not be
             // neighbours in the list.
             content.AddScene("Signs", R"({"objects": [{"name": "Hall", "children": [
                 {"name": "Sign", "components": [{"type": "Sign"}]},
                 {"name": "Torch", "components": [{"type": "Sign"}]},
                 {"name": "Sign", "components": [{"type": "Sign"}]}]}]})");
         },
         "scene Signs: two things worked by hand are both \"Hall/Sign\"", game::CheckSceneClickNames},
        {"an enemy dropping a missing template",
         [](Content& content) {
             content.AddTemplate("Loot Rat", R"({"name": "Loot Rat", "children": [
                 {"template": "Rat", "set": {"EnemyAI.Loot": ["Nothing", "", "Nothing"]}}]})");
         },
         "drops Nothing, which is no template", game::CheckEnemies},
        {"a crate placed with a loot list too short to give anything",
         [](Content& content) {
             // The list holds one entry where the expected message asks for four, and the message
             // quotes the list as it was set here.
             content.AddScene("Storeroom", R"({"objects": [{"name": "Shelves", "children": [
                 {"template": "Crate", "set": {"Crate.Loot": ["Item32World"]}}]}]})");
         },
         "scene Storeroom: the crate \"Shelves/Crate\" gives nothing: its loot list (Item32World) needs four entries",
         game::CheckSceneContainers},
        {"a scene that logs an error as it starts",
         [](Content& content) {
             content.AddScene("Loose", R"({"objects": [{"name": "Loose Plate", "components": [{"type": "DoorPressurePlateTrigger"}]}]})");
         },
         "scene Loose: DoorPressurePlateTrigger at \"Loose Plate\" has no door"},
    };
    for (const BrokenCopy& copy : copies) {
        SCOPED_TRACE(copy.what);
        // A new world for each copy keeps one row's damage out of the next.
        GameWorld world;
        copy.breakIt(world.content());
        game::ContentReport report;
        copy.check(world.world(), report);
        EXPECT_NE(report.Text().find(copy.expected), std::string::npos) << report.Text();
    }
}

// As the game starts, damaged content is refused with the file and line of the mistake, and the
// window shows the problems in place of the game; sound content passes.
TEST(ContentCheck, TheStartCheckRefusesDamagedContentNamingItsFileAndLine) {
    {
        // Sound content goes first, to show that the check does not simply refuse everything. The
        // block ends this world before the loop makes its own.
        GameWorld world;
        game::ContentReport report;
        game::CheckContentAtStart(world.world(), report);
        EXPECT_TRUE(report.Passed()) << report.Text();
    }
    // These rows give no check, because the loop calls CheckContentAtStart itself.
    const BrokenCopy copies[]{
        {"a level line with broken options",
         [](Content& content) {
             std::string level;
             std::string error;
             // A failed ASSERT leaves only this lambda, not the test. The level then stays
             // undamaged and the search for the expected text fails too.
             ASSERT_TRUE(content.ReadFile("levels/level2.level", level, error)) << error;
             // The added line opens a JSON object and breaks off after the key, so the options
             // have neither a value nor a closing brace.
             content.AddFile("levels/level2.level", level + "place 1,1 Torch {\"rotation\": \n");
         },
         "levels/level2.level:"},
        {"an item row with a stack that is neither yes nor no",
         [](Content& content) {
             content.AddFile(game::kItemTableFile, ItemTableWith("\"Copper key\"                 misc    no ", "\"Copper key\"                 misc    maybe "));
         },
         "items/items.table:"},
    };
    for (const BrokenCopy& copy : copies) {
        SCOPED_TRACE(copy.what);
        GameWorld world;
        copy.breakIt(world.content());
        game::ContentReport report;
        game::CheckContentAtStart(world.world(), report);
        EXPECT_NE(report.Text().find(copy.expected), std::string::npos) << report.Text();

        // The problems scene is built from this report, so it has to be added under its name
        // before it can be loaded by that name.
        world.content().AddSceneDocument(game::kContentProblemsScene, game::ContentProblemsScene(report));
        ASSERT_TRUE(world->LoadSceneNow(game::kContentProblemsScene));
        const engine::GameObject* shown = world->Find("Canvas/Problems");
        ASSERT_NE(shown, nullptr);
        EXPECT_NE(shown->GetComponent<engine::Text>()->text.find(copy.expected), std::string::npos);
    }
}

// The names in the libraries' file, by kind.
std::map<std::string, std::set<std::string>> LibraryNames() {
    std::ifstream file(Content::DefaultRoot() / "audio" / "sounds.json");
    // A missing or malformed file makes parse throw, which fails the test that called this.
    const nlohmann::json libraries = nlohmann::json::parse(file);
    // A kind gets its key only when its first group is inserted. A kind without groups has none,
    // and names.at(kind) in the test below would throw for it.
    std::map<std::string, std::set<std::string>> names;
    for (const char* kind : {"effects", "music", "ambient"})
        for (const auto& group : libraries[kind])
            names[kind].insert(group["name"].get<std::string>());
    return names;
}

// Searches the source text for calls whose first argument is a string literal. A name handed over
// in a variable is not seen here.
TEST(ContentCheck, EverySoundNameTheCodePlaysIsInItsLibrary) {
    const auto names = LibraryNames();
    // The first group captures the name: PlaySound2D("Door") and PlaySound3D( "Door" both give
    // Door, looked up under effects. The patterns contain )" themselves, so the raw strings need
    // the re delimiter to avoid ending early.
    const std::pair<std::regex, const char*> calls[] = {
        {std::regex(R"re(PlaySound(?:2D|3D)\(\s*"([^"]+)")re"), "effects"},
        {std::regex(R"re(PlayMusic\(\s*"([^"]+)")re"), "music"},
        {std::regex(R"re(PlayAmbient\(\s*"([^"]+)")re"), "ambient"},
    };
    int found = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(engine::SourceTree() / "game")) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        // The whole file is kept in one named string because the matches hold iterators into it,
        // and because \s* can then follow a call whose argument starts on the next line.
        const std::string source = text.str();
        for (const auto& [pattern, kind] : calls)
            for (auto match = std::sregex_iterator(source.begin(), source.end(), pattern);
                 match != std::sregex_iterator(); ++match) {
                ++found;
                // EXPECT rather than ASSERT, so one run reports every missing name with its file.
                EXPECT_TRUE(names.at(kind).contains((*match)[1].str()))
                    << entry.path().filename().string() << " plays the " << kind << " \"" << (*match)[1].str()
                    << "\", which is not in content/audio/sounds.json";
            }
    }
    // Without a lower bound, a wrong folder or a pattern that no longer fits would find nothing
    // and pass.
    EXPECT_GE(found, 3); // the scan sees the game's calls at all
}

} // namespace
