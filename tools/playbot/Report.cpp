/*
 * Turns a stream of condition samples into one running row per level, then prints the rows as a
 * table or CSV. Observe() compares each sample with the one before it and books the differences on
 * the later sample's level, so samples must arrive in time order. Died() relies on that same last
 * sample to know the level.
 */
#include "tools/playbot/Report.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace playbot {

namespace {

// The hero's own regeneration, 0.1 hit points and mana every 6 s, is not healing anything gave.
constexpr double kRegenPerTick = 0.1;
constexpr double kRegenInterval = 6;

// The most that regeneration can give in this time. One tick is added because a short gap can
// still contain one, and 1e-4 absorbs rounding: 7 s allows 2 ticks, 0.2001 hit points.
double RegenAllowance(double seconds) {
    return (std::floor(std::max(seconds, 0.0) / kRegenInterval) + 1) * kRegenPerTick + 1e-4;
}

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string quoted = "\"";
    // A quote inside a quoted field is doubled, so a"b becomes "a""b".
    for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

} // namespace

// The reference points into levels_, so a later call that adds a row can invalidate it.
LevelRecord& DifficultyReport::RowOf(const ConditionSample& sample) {
    for (LevelRecord& row : levels_)
        if (row.level == sample.level) return row;
    LevelRecord row;
    row.level = sample.level;
    row.name = sample.levelName;
    row.heroLevelOnLeaving = sample.heroLevel;
    // Starts from the sample, since a lowest value left at 0 would never be undercut.
    row.lowestHitPoints = sample.hitPoints;
    row.maxHitPointsThen = sample.maxHitPoints;
    levels_.push_back(row);
    return levels_.back();
}

void DifficultyReport::Observe(const ConditionSample& sample) {
    LevelRecord& row = RowOf(sample);
    if (seenOne_) {
        // The time between two samples, and what changed in it, belongs to the level of the
        // later one: the stairs' fade ends on the new level.
        const double elapsed = sample.gameSeconds - last_.gameSeconds;
        row.gameSeconds += std::max(elapsed, 0.0);
        const double gained = sample.hitPoints - last_.hitPoints;
        // A gain above the allowance counts whole, regeneration included; damage taken between the
        // same two samples lowers it.
        if (gained > RegenAllowance(elapsed)) row.healing += gained;
        const double spent = last_.mana - sample.mana;
        if (spent > 0) row.manaUsed += spent;
        // A running total that falls counts as no kills rather than a negative number.
        row.kills += std::max(sample.kills - last_.kills, 0);
    }
    if (sample.hitPoints < row.lowestHitPoints) {
        row.lowestHitPoints = sample.hitPoints;
        row.maxHitPointsThen = sample.maxHitPoints;
    }
    row.heroLevelOnLeaving = sample.heroLevel;
    last_ = sample;
    seenOne_ = true;
}

void DifficultyReport::Died() {
    // Without a sample there is no level to book the death on.
    if (!seenOne_) return;
    LevelRecord& row = RowOf(last_);
    ++row.deaths;
    row.lowestHitPoints = 0;
}

std::string DifficultyReport::Table() const {
    std::string table = fmt::format("{:<16} {:>7} {:>5} {:>10} {:>8} {:>6} {:>6} {:>7}\n", "level", "time s", "hero",
                                    "lowest hp", "healing", "mana", "kills", "deaths");
    for (const LevelRecord& row : levels_) {
        // Joined into one string first, so the column width applies to the pair.
        const std::string lowest = fmt::format("{:.0f}/{:.0f}", row.lowestHitPoints, row.maxHitPointsThen);
        table += fmt::format("{:<16} {:>7.0f} {:>5} {:>10} {:>8.0f} {:>6.0f} {:>6} {:>7}\n",
                             fmt::format("{} {}", row.level, row.name), row.gameSeconds, row.heroLevelOnLeaving, lowest,
                             row.healing, row.manaUsed, row.kills, row.deaths);
    }
    return table;
}

std::string DifficultyReport::Csv() const {
    std::string csv = "level,name,game_seconds,hero_level,lowest_hit_points,max_hit_points,healing,mana_used,kills,deaths\n";
    for (const LevelRecord& row : levels_)
        csv += fmt::format("{},{},{:.1f},{},{:.1f},{:.0f},{:.1f},{:.1f},{},{}\n", row.level, CsvField(row.name),
                           row.gameSeconds, row.heroLevelOnLeaving, row.lowestHitPoints, row.maxHitPointsThen, row.healing,
                           row.manaUsed, row.kills, row.deaths);
    return csv;
}

bool DifficultyReport::WriteCsv(const std::filesystem::path& file, std::string& error) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out << Csv();
    // Closing flushes the buffer, so a write that fails only then is still caught by the check
    // below.
    if (out) out.close();
    if (!out) {
        error = fmt::format("cannot write the difficulty report {}", file.string());
        return false;
    }
    return true;
}

} // namespace playbot
