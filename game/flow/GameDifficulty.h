#pragma once
// How hard the dungeon's enemies are. A new game is played on the difficulty chosen on the title
// screen; the save keeps it on the hero (a save from before difficulties plays on normal). Normal
// is the dungeon as its levels were made; easy and hard scale the blows and shots of enemies and
// their health.

#include "engine/core/Component.h"
#include "engine/data/EnumNames.h"
#include "engine/data/FieldTable.h"
#include "engine/ui/Text.h"
#include "game/save/ISaveable.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class Difficulty { Easy, Normal, Hard };

struct DifficultyScales {
    float enemyDamage = 1;
    float enemyHealth = 1;
};

DifficultyScales ScalesOf(Difficulty difficulty);
std::string_view DifficultyName(Difficulty difficulty);
std::optional<Difficulty> ParseDifficulty(std::string_view name);
// The difficulty of the game under way: the game manager's, normal without one.
Difficulty CurrentDifficulty();
// An enemy's blow or shot, and its full health, on the current difficulty (health at least 1).
float ScaledEnemyDamage(float damage);
int ScaledEnemyHealth(int health);

// The saved difficulty, on the hero: it takes the game manager's at creation, and a loaded record
// gives it back to the game manager before anything of the scene starts.
class GameDifficulty : public engine::Component, public ISaveable {
public:
    struct DifficultyData {
        int difficulty = static_cast<int>(Difficulty::Normal);
    };

    Difficulty difficulty = Difficulty::Normal;

    static void DeclareFields(engine::FieldTable<GameDifficulty>& table);
    static void BindSaveFields(SaveBinding<GameDifficulty, DifficultyData>& bind);

    void Awake() override;
};

// A text that shows the difficulty ("Difficulty: Hard"); on the title screen's button, a click
// moves it on to the next one for the new game to come (easy, normal, hard, easy...).
class DifficultyChooser : public engine::Component {
public:
    engine::Ref<engine::Text> label;

    static void DeclareFields(engine::FieldTable<DifficultyChooser>& table);

    void NextDifficulty();
    std::string LabelText() const;

    void Awake() override;
    void LateUpdate() override;
};

} // namespace game

template <> struct engine::EnumNames<game::Difficulty> {
    static constexpr std::string_view names[] = {"easy", "normal", "hard"};
};
