/*
 * Sends text commands to the game and answers questions from the last state reply. Wait() and
 * Settle() send input and end in Refresh(), and Face() settles after a turn, so the cell and enemy
 * queries that follow see the result. Those queries send nothing themselves and work by matching
 * world positions to cells of the level model.
 */
#include "tools/playbot/Player.h"

#include "game/level/LevelCells.h"

#include <cmath>
#include <fmt/format.h>

namespace playbot {

bool Player::Finished() const {
    if (state_.scene == "Outro") return true;
    return untilLevel_ >= 0 && state_.scene == "Dungeon" && state_.level >= untilLevel_;
}

void Player::Wait(double seconds) {
    game.Send(fmt::format("seconds {}", seconds));
    Refresh();
}

void Player::Refresh() {
    state_ = game.Sync();
    if (observer) observer(state_, game.GameSeconds());
    // Outside the dungeon the last values stay as they were, so they can still be asked for after
    // the scene has changed.
    if (state_.scene == "Dungeon") {
        lastHeroLevel_ = state_.heroLevel;
        lastSecrets_ = state_.secrets;
        lastLevel_ = state_.level;
        if (const int cell = CellNow(); cell >= 0) lastCell_ = cell;
    }
}

int Player::CellNow() const {
    if (!state_.hasHero) return -1;
    for (std::size_t level = 0; level < model.levels.size(); ++level) {
        const game::LevelCells* cells = model.levels[level].cells;
        if (!cells) continue;
        const auto cell = cells->NearestCell({static_cast<float>(state_.x), static_cast<float>(state_.y), static_cast<float>(state_.z)});
        if (!cell || cell->kind != game::LevelCells::kOpen) continue;
        // The nearest cell may still be far off or on another storey, so a hero between two cells
        // gives -1.
        if (std::abs(cell->centre.x - state_.x) > 1 || std::abs(cell->centre.z - state_.z) > 1 || std::abs(cell->centre.y - state_.y) > 2)
            continue;
        return model.CellIndex(static_cast<int>(level), cell->column, cell->row);
    }
    return -1;
}

void Player::Settle() {
    // Gives up silently after 40 rounds of 6 frames, so the hero may still be moving or frozen on
    // return.
    for (int wait = 0; wait < 40; ++wait) {
        game.Send("frames 6");
        Refresh();
        if (state_.moveState == 0 && !state_.frozen) return;
    }
}

void Player::Face(int heading) {
    // Quarter turns clockwise: from west (3) to north (0) is (0 - 3 + 4) % 4 = 1, one tap of d.
    const int turn = (heading - state_.heading + 4) % 4;
    if (turn == 0) return;
    game.Send(turn == 1 ? "tap d" : turn == 3 ? "tap a" : "tap q");
    Settle();
}

bool Player::EnemyOn(int cell) const {
    const auto [level, column, row] = model.CellOf(cell);
    const engine::Vector3 centre = model.levels[static_cast<std::size_t>(level)].cells->CellCentre(column, row);
    for (const HeroState::Enemy& enemy : state_.enemies)
        if (std::abs(enemy.x - centre.x) < 1 && std::abs(enemy.z - centre.z) < 1) return true;
    return false;
}

int Player::EnemyBeside(int here) const {
    for (int heading = 0; heading < 4; ++heading) {
        const int beside = model.Neighbour(here, heading);
        if (beside >= 0 && model.open[static_cast<std::size_t>(beside)] &&
            !model.stepWalled[static_cast<std::size_t>(here)][static_cast<std::size_t>(heading)] && EnemyOn(beside))
            return heading;
    }
    return -1;
}

} // namespace playbot
