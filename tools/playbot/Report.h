#pragma once
// The difficulty report of a run: for each level the hero came into, the game time spent there,
// his level on leaving, the lowest hit points he fell to, the hit points healed and the mana used,
// the enemies killed and the deaths. It is gathered from the hero's condition as the bot reads it
// after each batch of input, so it counts what the game did, whatever healed or cost mana.

#include <filesystem>
#include <string>
#include <vector>

namespace playbot {

// The hero's condition at one moment of the run, as far as the report reads it.
struct ConditionSample {
    double gameSeconds = 0; // game time since the run began
    int level = -1;         // the level the map shows (0 the forest)
    std::string levelName;
    int heroLevel = 1;
    double hitPoints = 0, maxHitPoints = 0;
    double mana = 0, maxMana = 0;
    int kills = 0; // the hero's running total
};

struct LevelRecord {
    int level = -1;
    std::string name;
    double gameSeconds = 0;
    int heroLevelOnLeaving = 1;
    double lowestHitPoints = 0;
    double maxHitPointsThen = 0; // the maximum when he fell lowest
    double healing = 0;          // hit points restored by food, potions, fountains and spells
    double manaUsed = 0;
    int kills = 0;
    int deaths = 0;
};

class DifficultyReport {
public:
    // Takes one sample; samples come in the order of the run. A level seen again (the hero went
    // back up) adds to its row.
    void Observe(const ConditionSample& sample);
    // The hero died on the level of the last sample.
    void Died();

    // One row a level, in the order the hero first came into them.
    const std::vector<LevelRecord>& Levels() const { return levels_; }
    // The rows as a table with a header, one line each.
    std::string Table() const;
    // The rows as comma-separated values with a header line.
    std::string Csv() const;
    // Writes Csv() to `file`; false with `error` naming the file and why when it cannot.
    bool WriteCsv(const std::filesystem::path& file, std::string& error) const;

private:
    LevelRecord& RowOf(const ConditionSample& sample);

    std::vector<LevelRecord> levels_;
    bool seenOne_ = false;
    ConditionSample last_;
};

} // namespace playbot
