// playbot [SEED] [--until-level N] [--continue-on-level N] [--csv FILE] [--game PROGRAM]: plays
// the headless game from the intro with a fresh data folder, through the real input: it presses a key at the intro, clicks New game,
// and walks the solver's goals in order on walks it plans itself on the level cells, stepping
// and turning with the movement keys only, striking what stands in its way and clicking what it
// is to take or work. It ends with "reached Outro after N s of game time, level L, secrets S/23"
// (or, with --until-level, once the hero stands on that level), else exit status 1 and
// "stuck: level L cell X,Z: goal G" with the last state.

#include "engine/EngineTypes.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/data/TypeRegistry.h"
#include "engine/services/Files.h"
#include "game/GameContent.h"
#include "game/GameTypes.h"
#include "game/inventory/ItemTable.h"
#include "game/story/Wizard.h"
#include "tools/playbot/GameSession.h"
#include "tools/playbot/Goals.h"
#include "tools/playbot/Planner.h"
#include "tools/playbot/Player.h"
#include "tools/playbot/Survival.h"
#include "tools/playbot/Walker.h"

#include <fmt/format.h>

#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string GameNextToThisProgram() {
    std::error_code ignored;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ignored);
    return (self.parent_path() / ".." / ".." / "draskmere").lexically_normal().string();
}

} // namespace

int main(int argc, char** argv) {
    long seed = 1;
    int untilLevel = -1;
    int continueOnLevel = -1;
    bool trace = false;
    std::filesystem::path csv = "playthrough.csv";
    bool devGod = false;
    std::filesystem::path contentDir; // empty: the game's own // for working on the route: fights cannot stop the hero (never in real runs)
    std::string program = GameNextToThisProgram();
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if (argument == "--until-level" && index + 1 < argc) untilLevel = std::atoi(argv[++index]);
        else if (argument == "--game" && index + 1 < argc) program = argv[++index];
        else if (argument == "--continue-on-level" && index + 1 < argc) continueOnLevel = std::atoi(argv[++index]);
        else if (argument == "--csv" && index + 1 < argc) csv = argv[++index];
        else if (argument == "--trace") trace = true;
        else if (argument == "--dev-god") devGod = true;
        else if (argument == "--content" && index + 1 < argc) contentDir = argv[++index];
        else if (!argument.empty() && std::isdigit(static_cast<unsigned char>(argument[0]))) seed = std::atol(argument.c_str());
        else {
            std::fprintf(stderr, "usage: playbot [SEED] [--until-level N] [--continue-on-level N] [--csv FILE] [--game PROGRAM] "
                                 "[--content DIR] [--trace] [--dev-god]\n");
            return 2;
        }
    }
    std::signal(SIGPIPE, SIG_IGN);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / fmt::format("draskmere-playbot-{}", getpid());
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data / "game");
    engine::Files::SetDataFolder(data / "plan");
    engine::Log::SetQuiet(true);

    engine::RegisterEngineTypes(engine::TypeRegistry::Global());
    game::RegisterGameTypes(engine::TypeRegistry::Global());
    engine::Content content(contentDir.empty() ? engine::Content::DefaultRoot() : contentDir);
    game::AddGameGenerators(content);
    int status = 1;
    try {
        engine::World world(content);
        world.System<engine::Audio>().UseBackend<engine::RecordingAudioBackend>();
        game::Wizard::skipOpening = true;
        if (!world.LoadSceneNow(game::kSolvedScene)) {
            std::fprintf(stderr, "playbot: the scene %s does not load\n", game::kSolvedScene);
            return 1;
        }
        const game::LevelModel model = game::LevelModel::Read(world);
        const game::Solution solution = game::SolveLevels(model);
        std::vector<playbot::Goal> goals = playbot::PlanGoals(model, solution);
        std::vector<game::ItemRow> items;
        std::string itemText, itemErrors;
        if (content.ReadFile(game::kItemTableFile, itemText, itemErrors))
            game::ReadItemTable(game::kItemTableFile, itemText, nullptr, items, itemErrors);
        std::fprintf(stderr, "playbot: seed %ld, %zu goals on a route of %zu cells\n", seed, goals.size(), solution.route.size());
        if (trace)
            for (const playbot::Goal& goal : goals)
                std::fprintf(stderr, "goal: %s (%s) on level %d, %zu cells, a walk of %zu%s\n", goal.label.c_str(), goal.object.c_str(),
                             goal.level, goal.cells.size(), goal.walk.size(), goal.click ? ", clicked" : "");
        playbot::GameSession game(program, data / "game", contentDir);
        game.trace = trace;
        game.Send(fmt::format("seed {}", seed));
        playbot::Player player(model, game, untilLevel);
        playbot::DifficultyReport report;
        player.observer = [&report, died = false](const playbot::HeroState& state, double seconds) mutable {
            if (state.scene == "HeroDies" && !died) report.Died();
            died = state.scene == "HeroDies";
            if (state.scene != "Dungeon" || !state.hasHero) return;
            report.Observe({seconds, state.level, state.levelName, state.heroLevel, state.hitPoints, state.maxHitPoints,
                            state.mana, state.maxMana, state.kills});
        };
        playbot::Survival survival(player, items, playbot::FindFountains(world, model));
        // The second run saves in the middle of the level, goes to the main menu and continues.
        constexpr int kStepsBeforeContinuing = 60;
        if (continueOnLevel >= 0) survival.ContinueOnLevel(continueOnLevel, kStepsBeforeContinuing);
        playbot::Walker walker(player, survival);
        playbot::Goals route(player, walker, survival, std::move(goals), solution.secrets);
        route.SetReport(&report);
        route.problems = solution.problems;
        route.devGod = devGod;
        status = route.Play();
        if (continueOnLevel >= 0 && !survival.Continued() && status == 0) {
            std::printf("stuck: the run never saved and continued on level %d\n", continueOnLevel);
            status = 1;
        }
        std::string error;
        if (!report.WriteCsv(csv, error)) std::fprintf(stderr, "playbot: %s\n", error.c_str());
    } catch (const std::exception& error) {
        std::printf("stuck: %s\n", error.what());
        status = 1;
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return status;
}
