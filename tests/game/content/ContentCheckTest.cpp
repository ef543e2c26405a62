// The content checker: every scene and template of the game builds without a mistake (a
// missing template, an unknown field, a bad reference, a duplicate id), and every sound name the
// game's code plays is in the sound libraries.

#include "engine/data/SourceTree.h"
#include "engine/data/SceneBuilder.h"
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
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             engine::SourceTree() / "game")) {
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

} // namespace
