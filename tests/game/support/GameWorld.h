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

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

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
};

} // namespace testing_support
