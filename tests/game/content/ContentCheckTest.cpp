// The content checker: every scene and template of the game builds without a mistake (a
// missing template, an unknown field, a bad reference, a duplicate id), every sound name the
// game's code plays is in the sound libraries, and the item table's rows are sound, draw tiles
// the atlas has and give every item ID the game's code relies on an item of the right kind.

#include "engine/data/SceneBuilder.h"
#include "engine/data/SourceTree.h"
#include "engine/render/TileAtlas.h"
#include "engine/services/AssetFolder.h"
#include "game/enemies/EnemyAI.h"
#include "game/inventory/ItemTable.h"
#include "game/save/SaveableEntity.h"
#include "tests/game/support/GameWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

using namespace engine;
using testing_support::GameWorld;

namespace {

TEST(ContentCheck, EverySceneBuilds) {
    GameWorld world;
    const std::vector<std::string> scenes = world.content().SceneNames();
    ASSERT_FALSE(scenes.empty());
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        Log::Clear();
        EXPECT_TRUE(world->LoadSceneNow(scene)) << (Log::Lines().empty() ? "" : Log::Lines().back().text);
        world.Frames(2); // Awake and Start run without a complaint
        for (const LogLine& line : Log::Lines())
            EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
}

// A save finds each object's record by its save ID. Waking hands a clashing object a fresh random
// ID, which no save can find again, so the IDs are read as built, before anything wakes.
TEST(ContentCheck, EverySceneGivesEachSaveableEntityItsOwnId) {
    GameWorld world;
    std::size_t seen = 0;
    for (const std::string& scene : world.content().SceneNames()) {
        SCOPED_TRACE(scene);
        std::vector<GameObject*> roots;
        std::string error;
        world->BeginConstruction();
        EXPECT_TRUE(BuildScene(world.world(), scene, roots, error)) << error;
        world->EndConstruction();
        std::map<std::string, std::string> holders; // save ID -> the object holding it
        for (const GameObject* root : roots)
            for (const game::SaveableEntity* saveable :
                 root->GetComponentsInChildren<game::SaveableEntity>(true)) {
                if (saveable->m_ID.empty()) continue; // given a random one when it wakes
                const auto [holder, isFirst] = holders.emplace(saveable->m_ID, saveable->gameObject().Name());
                EXPECT_TRUE(isFirst) << "\"" << saveable->gameObject().Name() << "\" and \"" << holder->second
                                     << "\" share the save ID \"" << saveable->m_ID << "\"";
            }
        seen += holders.size();
        for (GameObject* root : roots)
            world->DestroyImmediate(root);
    }
    EXPECT_GT(seen, 1u); // the scan sees the saveables at all
}

TEST(ContentCheck, EveryTemplateInstantiates) {
    GameWorld world;
    for (const std::string& name : world.content().TemplateNames()) {
        SCOPED_TRACE(name);
        Log::Clear();
        GameObject* copy = world->Instantiate(name, {0, 0, 0}, Identity());
        EXPECT_NE(copy, nullptr) << (Log::Lines().empty() ? "" : Log::Lines().back().text);
        if (copy) world->DestroyImmediate(copy);
    }
}

// The names in the libraries' file, by kind.
std::map<std::string, std::set<std::string>> LibraryNames() {
    std::ifstream file(Content::DefaultRoot() / "audio" / "sounds.json");
    const nlohmann::json libraries = nlohmann::json::parse(file);
    std::map<std::string, std::set<std::string>> names;
    for (const char* kind : {"effects", "music", "ambient"})
        for (const auto& group : libraries[kind])
            names[kind].insert(group["name"].get<std::string>());
    return names;
}

TEST(ContentCheck, EverySoundNameTheCodePlaysIsInItsLibrary) {
    const auto names = LibraryNames();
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
        const std::string source = text.str();
        for (const auto& [pattern, kind] : calls)
            for (auto match = std::sregex_iterator(source.begin(), source.end(), pattern);
                 match != std::sregex_iterator(); ++match) {
                ++found;
                EXPECT_TRUE(names.at(kind).contains((*match)[1].str()))
                    << entry.path().filename().string() << " plays the " << kind << " \"" << (*match)[1].str()
                    << "\", which is not in content/audio/sounds.json";
            }
    }
    EXPECT_GE(found, 3); // the scan sees the game's calls at all
}

// The tile names of the atlas the build packed.
std::set<std::string> AtlasTileNames() {
    TileAtlas atlas;
    std::string error;
    EXPECT_TRUE(atlas.Load(FindAssetFolder() / "atlas.json", error)) << error;
    std::set<std::string> names;
    for (const auto& [name, tile] : atlas.Tiles())
        names.insert(name);
    return names;
}

std::vector<game::ItemRow> GameItemRows() {
    std::ifstream file(Content::DefaultRoot() / game::kItemTableFile);
    std::stringstream text;
    text << file.rdbuf();
    const std::set<std::string> tiles = AtlasTileNames();
    std::vector<game::ItemRow> rows;
    std::string errors;
    EXPECT_TRUE(game::ReadItemTable(game::kItemTableFile, text.str(), &tiles, rows, errors)) << errors;
    return rows;
}

TEST(ContentCheck, TheItemTableReadsWithoutAMistakeAndDrawsAtlasTiles) {
    EXPECT_GT(GameItemRows().size(), 60u);
}

struct ItemRole {
    const char* what;
    std::vector<int> ids;
    int equipType; // what using the item asks of it
};

// Using an item picks what it does by kind and ID together: an ID of the wrong kind would
// answer "Unknown" when clicked.
const ItemRole kItemRoles[]{
    {"keys", {1, 2, 3, 4, 5, 6}, 0},
    {"the food that hurts", {7, 158}, 0},
    {"food", {8, 9, 10, 11, 12, 13, 14, 59}, 4},
    {"healing potions", {15, 16}, 4},
    {"mana potions", {17, 18}, 5},
    {"the potion restoring both", {19}, 6},
    {"spell scrolls",
     {22, 23, 24, 25, 26, 27, 28, 29, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138},
     10},
    {"the rope", {60}, 0},
    {"teleport devices", {120, 143, 144}, 0},
    {"special potions and the poison cure", {139, 140, 141, 159}, 0},
    {"notes", {142, 151, 152, 153, 154, 155, 156, 157}, 0},
    {"gems", {148, 149, 150}, 0},
};

TEST(ContentCheck, EveryItemIDTheGameUsesHasAnItemOfItsKind) {
    std::map<int, game::ItemRow> byID;
    for (game::ItemRow& row : GameItemRows())
        byID.emplace(row.itemID, std::move(row));
    for (const ItemRole& role : kItemRoles)
        for (int id : role.ids) {
            SCOPED_TRACE(testing::Message() << role.what << ", item ID " << id);
            const auto found = byID.find(id);
            ASSERT_NE(found, byID.end()) << "no row in " << game::kItemTableFile;
            EXPECT_EQ(found->second.equipType, role.equipType);
        }
    // The food and potions heal what their kind says they do.
    for (int id : {8, 15, 16, 19})
        EXPECT_GT(byID.at(id).health, 0) << "item ID " << id;
    for (int id : {17, 18, 19})
        EXPECT_GT(byID.at(id).mana, 0) << "item ID " << id;
}

// An enemy's templates and loot, and the shots the weapons and staffs fire, are names the game
// only looks up in play: a misspelt one costs a fight its shot or a death its drop, silently.
TEST(ContentCheck, EveryEnemysTemplatesAndLootAndEveryItemsShotExist) {
    GameWorld world;
    const std::vector<std::string> names = world.content().TemplateNames();
    const std::set<std::string> templates(names.begin(), names.end());
    std::size_t enemies = 0;
    for (const std::string& name : names) {
        GameObject* copy = world->Instantiate(name, {0, 0, 0}, Identity());
        if (!copy) continue;
        for (const game::EnemyAI* enemy : copy->GetComponentsInChildren<game::EnemyAI>(true)) {
            SCOPED_TRACE(name);
            ++enemies;
            for (const std::string* named : {&enemy->tempCollider, &enemy->DieEffect, &enemy->projectilePrefab}) {
                if (!named->empty()) {
                    EXPECT_TRUE(templates.count(*named)) << "no template " << *named;
                }
            }
            bool dropsSomething = false;
            for (const std::string& loot : enemy->Loot) {
                if (loot.empty()) continue;
                dropsSomething = true;
                EXPECT_TRUE(templates.count(loot)) << "no loot template " << loot;
            }
            // The third entry decides whether anything drops at all.
            if (dropsSomething) {
                EXPECT_TRUE(enemy->Loot.size() > game::EnemyAI::kLootDecider &&
                            !enemy->Loot[game::EnemyAI::kLootDecider].empty())
                    << "its loot can never drop: the entry that decides is empty";
            }
        }
        world->DestroyImmediate(copy);
    }
    EXPECT_GE(enemies, 6u);
    for (const game::ItemRow& row : GameItemRows()) {
        if (!row.projectile.empty()) {
            EXPECT_TRUE(templates.count(row.projectile))
                << "item ID " << row.itemID << " shoots " << row.projectile << ", which is no template";
        }
    }
}

} // namespace
