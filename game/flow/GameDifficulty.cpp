/*
 * Turns one difficulty value, held by the game manager, into factors for enemy damage and health.
 * The chooser steps that value, GameDifficulty copies it at Awake for the save, and a loaded
 * record writes it back to both. The numbers of the enum carry meaning: they index the names, they
 * are what the save stores, and stepping adds one to them, so the order of the enum and of its
 * names must stay the same.
 */
#include "game/flow/GameDifficulty.h"

#include "engine/core/Log.h"
#include "game/flow/GameManager.h"
#include "game/save/SaveBinding.h"

#include <algorithm>
#include <cmath>

namespace game {

DifficultyScales ScalesOf(Difficulty difficulty) {
    switch (difficulty) {
    case Difficulty::Easy:
        return {0.6f, 0.75f};
    case Difficulty::Hard:
        return {1.4f, 1.25f};
    case Difficulty::Normal:
        break;
    }
    // Normal ends here, and so would a value outside the enum, which then scales nothing.
    return {1, 1};
}

// The index is not checked, so the value must be one of the three in the enum.
std::string_view DifficultyName(Difficulty difficulty) {
    return engine::EnumNames<Difficulty>::names[static_cast<int>(difficulty)];
}

// The match is exact: "hard" gives index 2 and so Hard, while "Hard" gives nullopt.
std::optional<Difficulty> ParseDifficulty(std::string_view name) {
    const auto& names = engine::EnumNames<Difficulty>::names;
    for (std::size_t i = 0; i < std::size(names); ++i)
        if (names[i] == name) return static_cast<Difficulty>(i);
    return std::nullopt;
}

Difficulty CurrentDifficulty() {
    return GameManager::Instance ? GameManager::Instance->difficulty : Difficulty::Normal;
}

float ScaledEnemyDamage(float damage) {
    return damage * ScalesOf(CurrentDifficulty()).enemyDamage;
}

int ScaledEnemyHealth(int health) {
    const float scaled = static_cast<float>(health) * ScalesOf(CurrentDifficulty()).enemyHealth;
    // Rounds to the nearest whole number, halves upward: 10 on easy is 7.5 and becomes 8. A health
    // of 0 comes out as 1.
    return std::max(1, static_cast<int>(std::lround(scaled)));
}

void GameDifficulty::DeclareFields(engine::FieldTable<GameDifficulty>& table) {
    table.Field("difficulty", &GameDifficulty::difficulty);
}

void GameDifficulty::Awake() {
    difficulty = CurrentDifficulty();
}

void GameDifficulty::BindSaveFields(SaveBinding<GameDifficulty, DifficultyData>& bind) {
    bind.Field(
        "difficulty", &DifficultyData::difficulty,
        [](const GameDifficulty& kept) { return static_cast<int>(kept.difficulty); },
        [](GameDifficulty& kept, const int& value) {
            // Checked before the cast because DifficultyName indexes an array with the result. A
            // refused value leaves the component and the manager as they were.
            if (value < static_cast<int>(Difficulty::Easy) || value > static_cast<int>(Difficulty::Hard)) {
                engine::Log::Errorf("\"{}\", record GameDifficulty+DifficultyData, field difficulty: {} is "
                                    "not 0 (easy), 1 (normal) or 2 (hard); the game goes on at {}",
                                    kept.gameObject().Path(), value, DifficultyName(kept.difficulty));
                return;
            }
            kept.difficulty = static_cast<Difficulty>(value);
            // Enemy scaling reads the manager, so restoring the component alone would not change
            // the fight.
            if (GameManager::Instance) GameManager::Instance->difficulty = kept.difficulty;
        });
}

void DifficultyChooser::DeclareFields(engine::FieldTable<DifficultyChooser>& table) {
    table.Field("label", &DifficultyChooser::label);
}

void DifficultyChooser::Awake() {
    if (!label) label = GetComponentInChildren<engine::Text>();
    if (label) label->text = LabelText();
}

void DifficultyChooser::LateUpdate() {
    // Read again each frame, so a difficulty changed elsewhere shows up too.
    if (label) label->text = LabelText();
}

std::string DifficultyChooser::LabelText() const {
    std::string name(DifficultyName(CurrentDifficulty()));
    // Works because the names are non-empty lower-case ASCII: "hard" becomes "Hard".
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return "Difficulty: " + name;
}

void DifficultyChooser::NextDifficulty() {
    if (!GameManager::Instance) return;
    Difficulty& difficulty = GameManager::Instance->difficulty;
    difficulty = difficulty == Difficulty::Hard ? Difficulty::Easy : static_cast<Difficulty>(static_cast<int>(difficulty) + 1);
    if (label) label->text = LabelText();
}

} // namespace game
