#pragma once
// The hero's experience and level. The level follows from the experience along a fixed curve
// (level L needs BaseExp x L x (L - 1) / 2); each level gained raises the maximum hit points and
// mana, and every third one luck and strength. GainExp is the one way in; levels only rise, so
// experience taken away leaves the rewards already granted.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "game/save/ISaveable.h"

namespace game {

class XPSystem : public engine::Component, public ISaveable {
public:
    // What a save keeps; the level is recomputed from the experience when it is loaded.
    struct HeroData {
        int Level = 1;
        int TotalExp = 0;
    };

    static constexpr int kLevelsPerLuckAndStrength = 3;

    static inline engine::Ref<XPSystem> Instance;

    int BaseExp = 100;
    int MaxLevel = 200;
    int MaxExp = 0;
    bool MaxLevelReached = false;
    int TotalExp = 0;
    int RequiredExp = 0;
    int Level = 1;
    int LevelUpCheck = 1;
    int LevelupHitPoints = 6;
    int LevelupManaPoints = 6;
    int LuckCounter = 0;
    int StrengthCounter = 0;

    static void DeclareFields(engine::FieldTable<XPSystem>& table);
    static void BindSaveFields(SaveBinding<XPSystem, HeroData>& bind);

    void GainExp(int xp);
    void LevelUp();
    void UIProgress();
    void LoadProgress();
    // The level that `totalExp` experience stands at.
    int LevelFor(int totalExp) const;

    void Awake() override;
    void Start() override { LoadProgress(); }

private:
    void ComputeMaxExp();
};

} // namespace game
