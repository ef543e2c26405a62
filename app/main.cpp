// draskmere: the game in a window, or headless for tests and bots (--headless --script FILE).

#include "app/Options.h"
#include "engine/EngineTypes.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/ProcessMemory.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/runner/ScriptRunner.h"
#include "engine/services/AssetFolder.h"
#include "engine/services/Files.h"
#include "game/GameBindings.h"
#include "game/GameCommands.h"
#include "game/GameContent.h"
#include "game/GameTypes.h"
#include "game/content/ContentCheck.h"
#include "game/content/LevelPictures.h"
#include "game/devtools/ScreenshotCapture.h"
#include "game/story/Wizard.h"

#ifdef DRASKMERE_HAS_WINDOW
#include "backends/sdl/WindowRunner.h"
#endif

#include <fmt/format.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <iostream>

int main(int argc, char** argv) {
    engine::SetUpAllocator();
    const engine::Result<app::Options> options = app::ParseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, "draskmere: %s\n%s", options.error.c_str(), app::UsageText());
        return 2;
    }
    if (!options->dataDir.empty()) engine::Files::SetDataFolder(options->dataDir);
    if (options->version) return std::fputs(app::VersionText(), stdout) < 0 ? 1 : 0;
    if (options->help) return std::fputs(app::HelpText().c_str(), stdout) < 0 ? 1 : 0;
    game::ScreenshotCapture::developmentEnvironment = options->developer;
    game::Wizard::skipOpening = options->skipOpening;

    engine::RegisterEngineTypes(engine::TypeRegistry::Global());
    game::RegisterGameTypes(engine::TypeRegistry::Global());
    engine::Content content(options->contentDir.empty() ? engine::Content::DefaultRoot()
                                                        : std::filesystem::path(options->contentDir));
    game::AddGameGenerators(content);
    engine::World world(content);
    engine::KeyBindings bindings = game::GameBindings();
    bindings.Load(engine::Files::DataFolder());
    world.System<engine::Input>().SetBindings(bindings);

    std::ifstream scriptFile;
    std::istream* script = nullptr;
    if (options->script == "-") {
        script = &std::cin;
    } else if (!options->script.empty()) {
        scriptFile.open(options->script);
        if (!scriptFile) {
            std::fprintf(stderr, "draskmere: cannot read the script %s\n", options->script.c_str());
            return 2;
        }
        script = &scriptFile;
    }

    const bool checking = options->checkContent || !options->picturesDir.empty();
    if (options->headless || checking) {
        // Headless, sound is recorded instead of played, so scripts can see what sounded, and the
        // dice are thrown alike on every run (traps' start delays, loot), so a transcript repeats.
        constexpr std::uint32_t kHeadlessSeed = 1;
        world.ReseedDice(kHeadlessSeed);
        world.System<engine::Audio>().UseBackend<engine::RecordingAudioBackend>();
    }
    // Before the first scene, which may sound as it wakes (the main menu's theme).
    if (const auto assets = engine::FindAssetFolder(); !assets.empty())
        world.System<engine::AudioClips>().SetFolder(assets / "sounds");
    if (options->checkContent) {
        // The report names every problem the log would; the log's own lines would only repeat them.
        engine::Log::SetQuiet(true);
        const auto started = std::chrono::steady_clock::now();
        const game::ContentReport report = game::CheckContent(world);
        std::fputs(report.Text().c_str(), stdout);
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        std::string searches;
        for (const auto& [search, states] : report.statesBySearch)
            searches += fmt::format("{}{} {}", searches.empty() ? "" : ", ", search, states);
        std::fprintf(stderr, "draskmere: checked in %lld ms; the route solver searched %d states (%s)\n",
                     static_cast<long long>(took.count()), report.states, searches.c_str());
        return report.Passed() ? 0 : 1;
    }
    if (!options->picturesDir.empty()) {
        engine::Log::SetQuiet(true);
        std::string error;
        if (!game::WriteLevelPictures(world, options->picturesDir, error)) {
            std::fprintf(stderr, "draskmere: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    // Damaged content is refused before it can fade into a black screen: headless it is printed
    // and the run fails; the window shows it in place of the game.
    std::string firstScene = options->scene;
    game::ContentReport startCheck;
    game::CheckContentAtStart(world, startCheck);
    // The check built every scene once; what it freed goes back before the first scene is built.
    engine::GiveBackFreedMemory();
    if (!startCheck.Passed()) {
        std::fprintf(stderr, "draskmere: the content has mistakes:\n%s", startCheck.Text().c_str());
        if (options->headless) return 1;
        content.AddSceneDocument(game::kContentProblemsScene, game::ContentProblemsScene(startCheck));
        firstScene = game::kContentProblemsScene;
    }
    if (!world.LoadSceneNow(firstScene)) return 1;
    engine::ScriptRunner runner(world, std::cout);
    game::AddGameCommands(runner, world);

    if (!options->headless) {
#ifdef DRASKMERE_HAS_WINDOW
        return sdl::RunWindow(world, options->window, script ? &runner : nullptr, script);
#else
        std::fprintf(stderr, "draskmere: this build has no window; run with --headless\n");
        return 2;
#endif
    }
    if (!script) {
        runner.StepFrames(1);
        return 0;
    }
    const int failures = runner.Run(*script);
    return failures == 0 ? 0 : 1;
}
