#include "tools/playbot/Goals.h"

#include <array>
#include <cstdio>
#include <fmt/format.h>

namespace playbot {

Goals::Goals(Player& player, Walker& walker, Survival& survival, std::vector<Goal> goals, int secretsInWorld)
    : player_(player), walker_(walker), goals_(std::move(goals)), secretsInWorld_(secretsInWorld) {
    survival.SetErrands([this](const Goal& goal) { return Reach(goal, false); },
                        [this](int thing) { return walker_.Passable(thing, true); });
}

int Goals::Play() {
    GameSession& game = player_.game;
    game.Send("seconds 1");
    game.Send("tap return"); // the intro's line is cut short by a key
    game.Send("seconds 2.1");
    player_.Refresh();
    for (int wait = 0; player_.State().scene != "MainMenu" && wait < 10; ++wait) player_.Wait(0.5);
    if (player_.State().scene != "MainMenu") return Stuck("the main menu");
    game.Send("click \"Canvas/Menu/New Game\"");
    // The wizard's opening holds the hero until he has spoken.
    const auto opening = [&] {
        const HeroState& state = player_.State();
        return state.scene != "Dungeon" || state.frozen || !state.hasHero;
    };
    for (int wait = 0; wait < 120 && opening(); ++wait) player_.Wait(1);
    if (player_.State().scene != "Dungeon" || player_.State().frozen) return Stuck("the end of the opening");

    for (const Goal& goal : goals_) {
        if (player_.Finished()) return Done();
        if (!Reach(goal))
            return player_.Finished() ? Done() : Stuck(player_.State().scene == "HeroDies" ? goal.label + " (the hero died)" : goal.label);
    }
    for (int wait = 0; wait < 60 && !player_.Finished(); ++wait) player_.Wait(1);
    return player_.Finished() ? Done() : Stuck("the outro");
}

bool Goals::Reach(const Goal& goal, bool mayRunErrands) {
    if (!walker_.WalkTo(goal, mayRunErrands)) return false;
    if (player_.Finished()) return true;
    Work(goal);
    if (goal.thing >= 0) walker_.MarkWorked(goal.thing);
    return true;
}

void Goals::Work(const Goal& goal) {
    if (goal.thing < 0 || !(goal.click || goal.kind == game::ThingKind::Container)) return;
    const game::LevelModel& model = player_.model;
    GameSession& game = player_.game;
    const int here = player_.CellNow();
    const game::ModelThing& thing = model.things[static_cast<std::size_t>(goal.thing)];
    if (const int heading = StepHeading(model, here, model.CellIndex(thing.level, thing.column, thing.row)); heading >= 0)
        player_.Face(heading);
    if (goal.kind == game::ThingKind::Container) {
        // Standing before it opens it; what it held appears above it, to be clicked.
        player_.Wait(1);
        // Which way the chest stands is not known here: the hero turns until the click finds it.
        for (int turn = 0; thing.itemID > 0 && turn < 4; ++turn) {
            game.Send(fmt::format("click \"Item{}World(Clone)\"", thing.itemID));
            player_.Wait(0.5);
            if (!game.EarlierHadError()) break;
            game.Send("tap d");
            player_.Settle();
        }
    } else {
        game.Send("click " + Quoted(goal.object));
        player_.Wait(0.5);
    }
}

int Goals::Done() {
    const HeroState& state = player_.State();
    if (report_) std::printf("%s", report_->Table().c_str());
    if (state.scene == "Outro") {
        std::printf("reached Outro after %.0f s of game time, level %d, secrets %d/%d\n", player_.game.GameSeconds(),
                    player_.LastHeroLevel(), player_.LastSecrets(), secretsInWorld_);
    } else {
        const int cell = player_.CellNow();
        const auto [level, column, row] = cell >= 0 ? player_.model.CellOf(cell) : std::array<int, 3>{-1, -1, -1};
        std::printf("reached level %d (%s) after %.0f s of game time, cell %d,%d\n", state.level, state.levelName.c_str(),
                    player_.game.GameSeconds(), column, row);
    }
    return 0;
}

int Goals::Stuck(const std::string& goal) {
    const int cell = player_.LastCell();
    const auto [level, column, row] = cell >= 0 ? player_.model.CellOf(cell) : std::array<int, 3>{-1, -1, -1};
    if (report_) std::printf("%s", report_->Table().c_str());
    std::printf("stuck: level %d cell %d,%d: goal %s\n%s", player_.LastLevel(), column, row, goal.c_str(), player_.State().text().c_str());
    return 1;
}

} // namespace playbot
