/*
 * Turns experience into levels and pays out the rewards for each level gained. GainExp updates and
 * caps TotalExp, derives Level from it, calls LevelUp when Level has passed LevelUpCheck, and ends
 * by refreshing the display text. LevelUpCheck marks the last level rewarded, which keeps a level
 * from being paid for twice. Loading takes a separate path that derives the same state without
 * granting anything.
 */
#include "game/condition/XPSystem.h"

#include "game/audio/AudioManager.h"
#include "game/condition/HealthSystem.h"
#include "game/messages/HeroText.h"
#include "game/condition/InventoryStats.h"
#include "game/condition/PopupText.h"
#include "game/save/SaveBinding.h"
#include "game/save/SaveChecks.h"

#include <limits>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>

namespace game {

namespace {

// Experience needed to stand at `level`, in 32-bit floats as the game has always computed it; a
// level whose experience no int holds needs the most there is.
int ExpForLevel(int baseExp, int level) {
    // Each factor becomes a float before multiplying, so large values cannot overflow an int. With
    // a base of 100, level 3 needs 100 x 3 x 2 / 2 = 300.
    const float exp = static_cast<float>(baseExp) * static_cast<float>(level) * static_cast<float>(level - 1) / 2.0f;
    constexpr float kBeyondInt = 2147483648.0f;
    // Converting a float outside int's range is undefined, so both ends are clamped before the
    // cast.
    if (!(exp < kBeyondInt)) return std::numeric_limits<int>::max();
    return exp <= -kBeyondInt ? std::numeric_limits<int>::min() : static_cast<int>(exp);
}

} // namespace

void XPSystem::DeclareFields(engine::FieldTable<XPSystem>& table) {
    table.Field("BaseExp", &XPSystem::BaseExp)
        .Field("MaxLevel", &XPSystem::MaxLevel)
        .Field("MaxExp", &XPSystem::MaxExp)
        .Field("MaxLevelReached", &XPSystem::MaxLevelReached)
        .Field("TotalExp", &XPSystem::TotalExp)
        .Field("RequiredExp", &XPSystem::RequiredExp)
        .Field("Level", &XPSystem::Level)
        .Field("LevelUpCheck", &XPSystem::LevelUpCheck)
        .Field("LevelupHitPoints", &XPSystem::LevelupHitPoints)
        .Field("LevelupManaPoints", &XPSystem::LevelupManaPoints)
        .Field("LuckCounter", &XPSystem::LuckCounter)
        .Field("StrengthCounter", &XPSystem::StrengthCounter);
}

void XPSystem::Awake() {
    Instance = this;
    // GainExp compares against MaxExp; left at 0, it would take any total of zero or more for the
    // maximum.
    ComputeMaxExp();
    RequiredExp = ExpForLevel(BaseExp, Level + 1);
}

void XPSystem::ComputeMaxExp() {
    MaxExp = ExpForLevel(BaseExp, MaxLevel);
}

// Inverts ExpForLevel by solving its quadratic for the level and truncating. With a base of 100,
// 300 experience gives q = 24 and 0.5 x 5 + 0.5 = 3, while 299 gives q = 23 and about 2.95, so
// level 2. A zero BaseExp yields level 1 instead of a division by zero.
int XPSystem::LevelFor(int totalExp) const {
    // Experience below zero stands at the first level (the console can take experience away).
    const std::int64_t q = BaseExp == 0 ? 0 : std::max<std::int64_t>(totalExp, 0) * 8 / BaseExp;
    return static_cast<int>(0.5f * std::sqrt(static_cast<float>(q + 1)) + 0.5f);
}

void XPSystem::LoadProgress() {
    Level = LevelFor(TotalExp);
    // Marks the loaded level as already rewarded, so the next GainExp pays only for levels beyond
    // it.
    LevelUpCheck = Level;
    ComputeMaxExp();
    if (TotalExp >= MaxExp) MaxLevelReached = true;
    UIProgress();
}

void XPSystem::GainExp(int xp) {
    // Summed wide: a huge gift from the console must not wrap round to a loss.
    const std::int64_t total = static_cast<std::int64_t>(TotalExp) + xp;
    if (total < MaxExp) {
        TotalExp = static_cast<int>(std::max<std::int64_t>(total, 0));
        if (PopupText::Instance) PopupText::Instance->Popup(fmt::format("{} XP", xp));
    } else {
        TotalExp = MaxExp;
        if (PopupText::Instance) PopupText::Instance->Popup("Max level reached!");
        MaxLevelReached = true;
    }
    // A negative xp can lower Level, but LevelUpCheck stays put, so regaining those levels pays
    // nothing again.
    Level = LevelFor(TotalExp);
    if (LevelUpCheck < Level) LevelUp();
    UIProgress();
}

void XPSystem::LevelUp() {
    HealthSystem* health = HealthSystem::Instance.Get();
    // One gain can cross several levels: each gets its own pass, while the message and sound below
    // come once.
    for (int gained = Level - LevelUpCheck; gained > 0; --gained) {
        // The test reads the counter before the increment: starting from 0, passes see 0, 1 and 2,
        // and the third grants the point and resets it.
        if (LuckCounter++ == kLevelsPerLuckAndStrength - 1) {
            if (health) health->UpdateLuck(1);
            LuckCounter = 0;
        }
        if (StrengthCounter++ == kLevelsPerLuckAndStrength - 1) {
            if (health) health->UpdateStrength(1);
            StrengthCounter = 0;
        }
        if (health) {
            health->maxHitPoint += static_cast<float>(LevelupHitPoints);
            health->maxManaPoint += static_cast<float>(LevelupManaPoints);
            health->HealDamage(0);
            health->RestoreMana(0);
        }
    }
    LevelUpCheck = Level;
    if (HeroText::Instance) HeroText::Instance->hero(fmt::format("Level up!\n{}", Level), 0.5f);
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D("LevelUp");
}

void XPSystem::UIProgress() {
    // Set before the early return, so RequiredExp stays current even with no InventoryStats.
    RequiredExp = ExpForLevel(BaseExp, Level + 1);
    if (!InventoryStats::Instance) return;
    InventoryStats::Instance->XP(
        fmt::format("XP/Next {}/{}", TotalExp, MaxLevelReached ? TotalExp : RequiredExp));
    InventoryStats::Instance->Level(fmt::format("Level {}", Level));
}

void XPSystem::BindSaveFields(SaveBinding<XPSystem, HeroData>& bind) {
    bind.Field("Level", &HeroData::Level, &XPSystem::Level)
        .Field("TotalExp", &HeroData::TotalExp, &XPSystem::TotalExp)
        .Check([](const XPSystem& experience, const HeroData& saved) {
            if (std::string wrong = CheckRange("Level", saved.Level, 1, experience.MaxLevel); !wrong.empty())
                return wrong;
            // Experience stops at the maximum level's (GainExp): a save with more is damaged.
            return CheckRange("TotalExp", saved.TotalExp, 0, experience.MaxExp);
        })
        .AfterLoad(&XPSystem::LoadProgress);
}

} // namespace game
