#pragma once
// The hero's hit points, mana, armor and running totals (luck, strength, moves, kills, secrets).
// Everything that hurts or heals the hero comes through here. Damage always removes at least 1
// point, hit points stay within [0, maximum], and a hit that leaves less than 1 kills the hero:
// the hurt flash finds it and runs the death sequence, which ends in the "HeroDies" scene.

#include "engine/core/Component.h"
#include "engine/core/Provider.h"
#include "engine/data/FieldTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/save/ISaveable.h"

#include <string>

namespace game {

class HealthSystem : public engine::Component, public ISaveable {
public:
    // What a save keeps of the hero's condition; armor, timers and the death flag are not kept.
    struct HeroData {
        float hitPoint = 0;
        float maxHitPoint = 0;
        float manaPoint = 0;
        float maxManaPoint = 0;
        int luckTotal = 0;
        int strengthTotal = 0;
        int movesTotal = 0;
        int killsTotal = 0;
        int secretsTotal = 0;
        bool Poisoned = false;
        int PoisonActive = 0;
    };

    static constexpr int kSecretsInGame = 23;
    static constexpr int kPoisonEnd = 60;
    static constexpr int kPoisonPerTick = 12;
    // More hit or mana points than any level of the game gives; a save with more is refused.
    static constexpr float kLargestPoints = 1e6f;

    static inline engine::Ref<HealthSystem> Instance;
    // Whether the immortality effect runs (the spell caster answers): the hero is healed to the
    // full on every frame while it does.
    static inline engine::Provider<bool> heroImmortal;

    engine::Ref<engine::Image> currentHealthBar;
    engine::Ref<engine::Text> healthText;
    float hitPoint = 20;
    float maxHitPoint = 20;
    engine::Ref<engine::Image> currentManaBar;
    engine::Ref<engine::Text> manaText;
    float manaPoint = 20;
    float maxManaPoint = 20;
    int armorBase = 0;
    int armorExtra = 0;
    int armorTotal = 0;
    int armorDivider = 3;
    int luckTotal = 0;
    int strengthTotal = 0;
    int movesTotal = 0;
    int killsTotal = 0;
    int secretsTotal = 0;
    bool HeroDead = false;
    bool Poisoned = false;
    float poisonDamagePoints = 3;
    float poisonTimeleft = 0;
    float poisonUpdateInterval = 5;
    int PoisonActive = 0;
    engine::Ref<engine::GameObject> PoisonDrop;
    bool Regenerate = true;
    float regen = 0.1f;
    float regenTimeleft = 0;
    float regenUpdateInterval = 6;

    static void DeclareFields(engine::FieldTable<HealthSystem>& table);
    static void BindSaveFields(SaveBinding<HealthSystem, HeroData>& bind);

    void TakeDamage(float Damage);
    // A blow from a place (an enemy, its shot): the edge of the view facing it lights too.
    void TakeDamageFrom(float Damage, const engine::Vector3& source);
    void HealDamage(float Heal);
    void UseMana(float Mana);
    void RestoreMana(float Mana);
    void GetPoisoned();
    void HealPoisoned();
    void UpdateArmor(int Armor);
    void UpdateGraphics();
    void UpdateHealthBar();
    void UpdateManaBar();
    void UpdateLuck(int n);
    void UpdateStrength(int n);
    void UpdateMoves(int n);
    void UpdateKills(int n);
    void UpdateSecrets(int n);

    engine::Sequence HeroHurts();
    engine::Sequence HeroDied();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void CountMove();
    void PoisonTick();
    void ShowPoisonDrop(bool shown);
};

} // namespace game
