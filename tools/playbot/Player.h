#pragma once
// The bot's hands and eyes on the game: it sends the input, keeps the last `state` reply, and
// knows which cell of the level model the hero stands on and what stands beside him.

#include "game/content/LevelModel.h"
#include "tools/playbot/GameSession.h"

#include <functional>

namespace playbot {

class Player {
public:
    Player(const game::LevelModel& levelModel, GameSession& session, int untilLevel)
        : model(levelModel), game(session), untilLevel_(untilLevel) {}

    // At the Outro, or (with --until-level) on the level asked for.
    bool Finished() const;
    // Lets `seconds` of game time pass, then reads the state.
    void Wait(double seconds);
    // Reads the state, and remembers where the hero last stood in the dungeon.
    void Refresh();
    // Lets steps, turns and strikes run until the move is over.
    void Settle();
    // Turns the hero to a heading (0 north .. 3 west) with the turning keys.
    void Face(int heading);
    // The open cell the hero stands on, or -1.
    int CellNow() const;
    bool EnemyOn(int cell) const;
    // The heading of an enemy on a cell beside `here` that the hero can step to, or -1.
    int EnemyBeside(int here) const;

    const HeroState& State() const { return state_; }
    void SetState(HeroState state) { state_ = std::move(state); }
    int LastHeroLevel() const { return lastHeroLevel_; }
    int LastLevel() const { return lastLevel_; }
    int LastCell() const { return lastCell_; }
    int LastSecrets() const { return lastSecrets_; }

    const game::LevelModel& model;
    GameSession& game;
    // Told of every state read, with the game time it came at (the difficulty report listens).
    std::function<void(const HeroState&, double gameSeconds)> observer;

private:
    int untilLevel_ = -1;
    HeroState state_;
    int lastHeroLevel_ = 1;
    int lastLevel_ = 0;
    int lastCell_ = -1;
    int lastSecrets_ = 0;
};

} // namespace playbot
