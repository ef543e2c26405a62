#pragma once
// A test world for game code: every engine and game type registered, the game's generators,
// settings and saves in a fresh temporary data folder, sound recorded instead of played (every
// clip of the game's sound libraries present as silence), and helpers to find what played.

#include "engine/EngineTypes.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/services/Files.h"
#include "game/GameContent.h"
#include "game/GameTypes.h"
#include "game/flow/EasyFader.h"
#include "game/hero/GridCrawlerController.h"
#include "game/story/Wizard.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

class GameWorld : public TestWorld {
public:
    GameWorld() : TestWorld(engine::Content::DefaultRoot()), dataFolder_(MakeDataFolder()) {
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        game::RegisterGameTypes(engine::TypeRegistry::Global());
        game::AddGameGenerators(content());
        engine::Files::SetDataFolder(dataFolder_);
        sounds_ = &world().System<engine::Audio>().UseBackend<engine::RecordingAudioBackend>();
        AddEveryGameClip();
        // Process-wide state that a previous test may have left behind.
        game::GridCrawlerController::moveState = game::GridCrawlerController::moveStateIdle;
        game::EasyFader::StartFadeIn = false;
        // A Dungeon starts as a script's does, with the wizard's opening played; tests of the
        // opening turn it back on.
        game::Wizard::skipOpening = true;
    }
    ~GameWorld() {
        engine::Files::SetDataFolder({});
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder_, ignored);
    }

    // From now on "Dungeon" is the shipped scene with only these of its levels (by id: "forest",
    // "level1", "gallerySpells"...) and whatever stands outside the levels (the hero, the HUD,
    // the pages, the managers); a stairs or map mark that leads into a level left out goes too.
    // A test of one room builds a fraction of the world, so it runs many times faster, while the
    // game's own code loads and plays it exactly as it does the whole Dungeon.
    void UseDungeonOf(std::initializer_list<std::string_view> levels) {
        if (!shippedDungeon_.json) {
            std::string error;
            shippedDungeon_ = content().Scene("Dungeon", error);
            ASSERT_TRUE(shippedDungeon_.json) << error;
        }
        content().AddSceneDocument("Dungeon", DungeonOf(*shippedDungeon_.json, {levels.begin(), levels.end()}));
    }
    static nlohmann::json DungeonOf(const nlohmann::json& dungeon, const std::vector<std::string_view>& levels) {
        const auto kept = [&](std::string_view id) { return std::ranges::find(levels, id) != levels.end(); };
        std::vector<std::string> left;
        for (const nlohmann::json& object : dungeon["objects"])
            if (object.value("generate", "") == "Level" && !kept(object["id"].get<std::string>()))
                left.push_back(object["id"].get<std::string>());
        // A thing of a left-out level names it as "ID/path" (a reference) or "ID-cell-kind" (a
        // saved ID).
        const auto namesLeftLevel = [&](const nlohmann::json& object) {
            bool names = false;
            const auto visit = [&](const auto& self, const nlohmann::json& value) -> void {
                if (value.is_string()) {
                    const std::string& text = value.get_ref<const std::string&>();
                    for (const std::string& id : left)
                        names = names || (text.size() > id.size() && text.starts_with(id) &&
                                          (text[id.size()] == '/' || text[id.size()] == '-'));
                } else if (value.is_structured()) {
                    for (const nlohmann::json& each : value)
                        self(self, each);
                }
            };
            visit(visit, object);
            return names;
        };
        nlohmann::json trimmed = dungeon;
        nlohmann::json& objects = trimmed["objects"];
        objects = nlohmann::json::array();
        for (const nlohmann::json& object : dungeon["objects"]) {
            const bool leftLevel = object.value("generate", "") == "Level" && !kept(object["id"].get<std::string>());
            if (!leftLevel && !namesLeftLevel(object)) objects.push_back(object);
        }
        return trimmed;
    }

    engine::RecordingAudioBackend& Sounds() { return *sounds_; }
    int TimesPlayed(std::string_view clipPrefix) const {
        int count = 0;
        for (const engine::PlayedVoice& voice : sounds_->Log())
            count += voice.clip.starts_with(clipPrefix) && !voice.stoppedBeforeAudible;
        return count;
    }
    engine::Input& Input() { return world().System<engine::Input>(); }
    const std::filesystem::path& DataFolder() const { return dataFolder_; }

private:
    static std::filesystem::path MakeDataFolder() {
        std::random_device seed;
        auto folder =
            std::filesystem::temp_directory_path() / ("draskmere-game-test-" + std::to_string(seed()));
        std::filesystem::create_directories(folder);
        return folder;
    }

    void AddEveryGameClip() {
        std::ifstream file(engine::Content::DefaultRoot() / "audio" / "sounds.json");
        const nlohmann::json libraries = nlohmann::json::parse(file);
        auto& clips = world().System<engine::AudioClips>();
        for (const auto& group : libraries["effects"])
            for (const auto& clip : group["clips"])
                clips.AddSilent(clip.get<std::string>(), 0.3);
        for (const char* kind : {"music", "ambient"})
            for (const auto& group : libraries[kind])
                clips.AddSilent(group["clip"].get<std::string>(), 10);
    }

    std::filesystem::path dataFolder_;
    engine::RecordingAudioBackend* sounds_ = nullptr;
    engine::ContentDocument shippedDungeon_; // the whole Dungeon, whatever UseDungeonOf put in its place
};

} // namespace testing_support
