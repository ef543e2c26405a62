#pragma once
// A dungeon enemy: wakes when the hero comes near, follows him over the grid one cell at a time,
// strikes or shoots, takes the hero's weapons, spells and traps, dies with experience and loot.
// Its behaviour is a set of flags and timed sequences that each frame starts by the distance to
// the hero; there is no central state. A dead enemy is parked out of sight, not destroyed, so its
// record can be saved.
//
// Weapons, spells, traps and doors reach an enemy only through what is public here: the damage
// and healing entry points, the element flags, IQ and Freeze. The spell book answers
// heroInvisible (its folder includes this one, not the other way round).

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Provider.h"
#include "engine/data/FieldTable.h"
#include "game/save/ISaveable.h"
#include "game/save/SaveValues.h"

#include <string>
#include <vector>

namespace game {

class EnemyAI : public engine::Component, public ISaveable {
public:
    // What a save keeps: the cell it stands on or is stepping to, its health, and death.
    struct EnemyData {
        Vector3Data position;
        int currentHealth = 0;
        bool enemyDead = false;
    };

    static constexpr float kHealOnSharedElement = 3;
    static constexpr int kTelefragDamage = 1000;
    static constexpr double kSettleAfterStep = 0.5;
    static constexpr double kHurtDelay = 0.3;
    static constexpr double kDieEffectLife = 0.5;
    // The loot list's entry that decides whether anything drops at all.
    static constexpr std::size_t kLootDecider = 2;

    // While the hero is invisible no enemy starts a chase.
    static inline engine::Provider<bool> heroInvisible;

    engine::Ref<engine::GameObject> EnemyObjects; // the visible parts, hidden at death
    engine::Ref<engine::Animator> animator;       // "Move", "Idle", trigger "Attack"
    engine::Ref<engine::Animator> weaponAnimator; // trigger "Attack"
    engine::Ref<engine::Animator> BloodAnim;      // trigger "Splash" when hurt
    engine::Ref<engine::Animator> HeartAnim;      // trigger "Heart" when healed
    bool moveAnim = true;
    bool fire = false, poison = false, air = false;
    bool poisonAttack = false;
    bool IQ = false;
    bool Shake = false;
    int maxHealth = 100;
    int currentHealth = 0;
    float EnemyDamage = 10;
    float attackDelay = 0;
    int HeroXP = 5;
    float castDistance = 4;
    float moveDuration = 1;
    float delayBetweenMove = 2;
    int moveStep = 4;
    engine::Vector3 newEnemyPos{0, 0, 0};
    std::string tempCollider; // the step blocker reserving the target cell
    bool Moving = false;
    engine::Ref<engine::GameObject> projectilePoint;
    std::string projectilePrefab; // none: no range attack
    float awakeDistance = 13;
    float sleepDistance = 25;
    float maxAreaAttackDistance = 4;
    float maxRangeAttackDistance = 17;
    float minRangeAttackDistance = 7;
    float areaAttackDistance = 5;
    float delayBetweenAttack = 1;
    bool enemyAwake = false, enemyChase = false, rangeAttack = false, areaAttack = false;
    bool canMoveFwd = false, canMoveBack = false, canMoveLeft = false, canMoveRight = false;
    bool InitialDelay = false;
    std::string awakeSound, attackSound, moveSound;
    bool enemyHealthBar = false; // the bar over the enemy shows (the hero is at melee distance)
    bool enemyDead = false;
    std::string DieEffect;
    float y = 0; // height of the death effect above the enemy
    std::vector<std::string> Loot;
    engine::Vector3 blackHole{0, -100, 0};
    bool loading = false; // cuts a running step short
    bool Freeze = false;  // no new chase starts
    engine::Ref<engine::GameObject> MapTile;

    static void DeclareFields(engine::FieldTable<EnemyAI>& table);
    static void BindSaveFields(SaveBinding<EnemyAI, EnemyData>& bind);

    // The one way anything hurts an enemy.
    void TakeDamage(int damage);
    // Used with 3 when a spell or trap shares one of the enemy's elements.
    void HealEnemy(int health);
    // A hit that carries elements (tested fire, poison, air): one the enemy shares heals it by 3;
    // otherwise it takes the damage.
    void TakeElementalHit(int damage, bool fireHit, bool poisonHit, bool airHit);

    engine::Sequence WakeUp();
    engine::Sequence Chase();
    engine::Sequence MoveEnemy(engine::Vector3 endPosition);
    engine::Sequence EnemyAreaAttack();
    engine::Sequence EnemyRangeAttack();
    engine::Sequence HeroHurt(float Damage);
    engine::Sequence Telefragged();

    void EnemyRotate();
    void RayCastCheck();
    // True when a ray of `Distance` along `direction` from the enemy hits nothing.
    bool CheckObsticle(float Distance, const engine::Vector3& direction) const;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void EnemyDead();
    void CreateLoot();
    // The hero's object, if the scene has one (found at start-up).
    engine::GameObject* Hero() const { return hero_.Get(); }
    // The thing first hit by a ray along the enemy's facing, or null.
    engine::GameObject* FirstHitAhead(float distance) const;
    engine::Vector3 AxisDirection(const engine::Vector3& direction) const;
    void WarnOnce(bool& warned, const std::string& what) const;

    engine::Ref<engine::GameObject> hero_;
    bool loadedHealth_ = false; // a loaded record's health outlives start-up
    bool warnedNoHero_ = false;
    bool warnedNoAnimator_ = false;
    bool warnedLoot_ = false;
};

} // namespace game
