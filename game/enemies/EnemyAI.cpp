/*
 * Drives one enemy that moves in steps along the axes. Update measures the distance to the hero
 * and starts sequences for waking, chasing, melee and shooting. Chase and attacks each hold a flag
 * while they run, pauses included, which keeps Update from starting a second one; OnEnd handlers
 * clear the flag when a sequence is cut short. Hits come in through TakeDamage or
 * TakeElementalHit, and a fatal one leads to EnemyDead, which stops the sequences and parks the
 * enemy at `blackHole`. Health is set in Awake, may be replaced by a save record, and is settled
 * in Start.
 */
#include "game/enemies/EnemyAI.h"

#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/ambient/Shaker.h"
#include "game/audio/AudioManager.h"
#include "game/condition/HealthSystem.h"
#include "game/condition/PopupText.h"
#include "game/condition/XPSystem.h"
#include "game/flow/GameDifficulty.h"
#include "game/level/LevelCells.h"
#include "game/messages/HeroText.h"
#include "game/save/SaveBinding.h"
#include "game/save/SaveChecks.h"

#include <limits>

#include <cmath>
#include <algorithm>
#include <fmt/format.h>

namespace game {

using engine::Vector3;

namespace {

// Compared with a squared distance, so it stands for 0.00001 units between hero and enemy.
constexpr float kSamePlaceSquared = 1e-10f;
constexpr double kShakeDuration = 0.5;
constexpr float kShakeAmount = 0.03f;
constexpr float kHesitateMin = 0.3f, kHesitateMax = 1.0f;
// Added to delayBetweenAttack as the upper end of a random pause: with a delay of 2, melee pauses
// last 2 to 6 seconds and ranged ones 2 to 4.
constexpr float kMeleePauseSpread = 4, kRangePauseSpread = 2;

void PlaySound(const std::string& name) {
    if (!name.empty() && AudioManager::Instance) AudioManager::Instance->PlaySound2D(name);
}

void TellHero(const std::string& text) {
    if (HeroText::Instance) HeroText::Instance->hero(text, 0.5f);
}

void Trigger(const engine::Ref<engine::Animator>& animator, const std::string& trigger) {
    if (animator) animator->SetTrigger(trigger);
}

} // namespace

void EnemyAI::DeclareFields(engine::FieldTable<EnemyAI>& table) {
    table.Field("EnemyObjects", &EnemyAI::EnemyObjects)
        .Field("animator", &EnemyAI::animator)
        .Field("weaponAnimator", &EnemyAI::weaponAnimator)
        .Field("BloodAnim", &EnemyAI::BloodAnim)
        .Field("HeartAnim", &EnemyAI::HeartAnim)
        .Field("moveAnim", &EnemyAI::moveAnim)
        .Field("fire", &EnemyAI::fire)
        .Field("poison", &EnemyAI::poison)
        .Field("air", &EnemyAI::air)
        .Field("poisonAttack", &EnemyAI::poisonAttack)
        .Field("IQ", &EnemyAI::IQ)
        .Field("Shake", &EnemyAI::Shake)
        .Field("maxHealth", &EnemyAI::maxHealth)
        .Field("currentHealth", &EnemyAI::currentHealth)
        .Field("EnemyDamage", &EnemyAI::EnemyDamage)
        .Field("attackDelay", &EnemyAI::attackDelay)
        .Field("HeroXP", &EnemyAI::HeroXP)
        .Field("castDistance", &EnemyAI::castDistance)
        .Field("moveDuration", &EnemyAI::moveDuration)
        .Field("delayBetweenMove", &EnemyAI::delayBetweenMove)
        .Field("moveStep", &EnemyAI::moveStep)
        .Field("newEnemyPos", &EnemyAI::newEnemyPos)
        .Field("tempCollider", &EnemyAI::tempCollider)
        .Field("Moving", &EnemyAI::Moving)
        .Field("projectilePoint", &EnemyAI::projectilePoint)
        .Field("projectilePrefab", &EnemyAI::projectilePrefab)
        .Field("awakeDistance", &EnemyAI::awakeDistance)
        .Field("sleepDistance", &EnemyAI::sleepDistance)
        .Field("maxAreaAttackDistance", &EnemyAI::maxAreaAttackDistance)
        .Field("maxRangeAttackDistance", &EnemyAI::maxRangeAttackDistance)
        .Field("minRangeAttackDistance", &EnemyAI::minRangeAttackDistance)
        .Field("areaAttackDistance", &EnemyAI::areaAttackDistance)
        .Field("delayBetweenAttack", &EnemyAI::delayBetweenAttack)
        .Field("enemyAwake", &EnemyAI::enemyAwake)
        .Field("enemyChase", &EnemyAI::enemyChase)
        .Field("rangeAttack", &EnemyAI::rangeAttack)
        .Field("areaAttack", &EnemyAI::areaAttack)
        .Field("canMoveFwd", &EnemyAI::canMoveFwd)
        .Field("canMoveBack", &EnemyAI::canMoveBack)
        .Field("canMoveLeft", &EnemyAI::canMoveLeft)
        .Field("canMoveRight", &EnemyAI::canMoveRight)
        .Field("InitialDelay", &EnemyAI::InitialDelay)
        .Field("awakeSound", &EnemyAI::awakeSound)
        .Field("attackSound", &EnemyAI::attackSound)
        .Field("moveSound", &EnemyAI::moveSound)
        .Field("enemyHealthBar", &EnemyAI::enemyHealthBar)
        .Field("enemyDead", &EnemyAI::enemyDead)
        .Field("DieEffect", &EnemyAI::DieEffect)
        .Field("y", &EnemyAI::y)
        .Field("Loot", &EnemyAI::Loot)
        .Field("blackHole", &EnemyAI::blackHole)
        .Field("loading", &EnemyAI::loading)
        .Field("Freeze", &EnemyAI::Freeze)
        .Field("MapTile", &EnemyAI::MapTile);
}

// ---- saving -------------------------------------------------------------------------------------

// Records are applied after Awake (which sets full health) and before Start, so the loaded health
// is the one the enemy plays on with.
void EnemyAI::BindSaveFields(SaveBinding<EnemyAI, EnemyData>& bind) {
    // What is saved is `newEnemyPos`, the goal of the current step, and not the transform. A game
    // saved halfway through a step therefore loads with the enemy standing on its goal.
    bind.Field(
            "position", &EnemyData::position,
            [](const EnemyAI& enemy) { return Vector3Data(enemy.newEnemyPos); },
            [](EnemyAI& enemy, const Vector3Data& position) {
                enemy.newEnemyPos = position.ToVector3();
                enemy.transform().SetPosition(enemy.newEnemyPos);
            })
        .Field(
            "currentHealth", &EnemyData::currentHealth, [](const EnemyAI& enemy) { return enemy.currentHealth; },
            [](EnemyAI& enemy, const int& health) {
                enemy.currentHealth = health;
                enemy.loadedHealth_ = true;
            })
        .Field("enemyDead", &EnemyData::enemyDead, &EnemyAI::enemyDead)
        .Check([](const EnemyAI& enemy, const EnemyData& saved) {
            // An empty string means the place passed; otherwise the first complaint is returned
            // and the health is not looked at.
            if (std::string wrong = CheckPlace("position", saved.position); !wrong.empty()) return wrong;
            // The last blow can take health well below zero, and a dead enemy is saved that way,
            // so the range reaches down to the smallest int.
            return CheckRange("currentHealth", saved.currentHealth, std::numeric_limits<int>::min(),
                              enemy.maxHealth);
        })
        .AfterLoad([](EnemyAI& enemy) {
            // Puts a dead enemy back as EnemyDead left it, without calling EnemyDead: that would
            // grant the experience, drop the loot and count the kill a second time.
            if (!enemy.enemyDead) return;
            enemy.transform().SetPosition(enemy.blackHole);
            if (enemy.EnemyObjects) enemy.EnemyObjects->SetActive(false);
        });
}

// ---- start-up and the frame ---------------------------------------------------------------------

void EnemyAI::Awake() {
    // Still unscaled. Start scales it together with `maxHealth`, unless a record has replaced it
    // by then.
    currentHealth = maxHealth;
}

// `maxHealth` is scaled in place, so this counts on running once per enemy; a second run would
// scale the scaled value.
void EnemyAI::Start() {
    // The difficulty is known once a loaded game's records are in; a loaded health was saved
    // already scaled.
    maxHealth = ScaledEnemyHealth(maxHealth);
    if (!loadedHealth_) currentHealth = ScaledEnemyHealth(currentHealth);
    newEnemyPos = transform().Position();
    hero_ = world().FindWithTag("Hero");
    if (!hero_) WarnOnce(warnedNoHero_, "finds no object tagged \"Hero\"; it stays where it is");
    if (!animator) WarnOnce(warnedNoAnimator_, "has no animator; it moves and strikes unanimated");
}

// The caller passes the flag, so each kind of warning is silenced separately.
void EnemyAI::WarnOnce(bool& warned, const std::string& what) const {
    if (warned) return;
    warned = true;
    engine::Log::Warningf("enemy {} {}", gameObject().Path(), what);
}

void EnemyAI::Update() {
    const engine::GameObject* hero = Hero();
    if (!hero) return;
    const Vector3 heroPosition = hero->transform().Position();
    const Vector3 offset = heroPosition - transform().Position();
    if (glm::dot(offset, offset) < kSamePlaceSquared) StartSequence(Telefragged());
    // A telefrag parks the enemy: the distance is taken from where it stands now.
    const float d = glm::distance(heroPosition, transform().Position());

    // A sequence cut short (death, the enemy switched off) leaves its flag clear, so the enemy can
    // start it again; one that runs to its end has cleared it itself, a frame before it ends, and
    // a new one may be running by then.
    if (d <= awakeDistance && !enemyAwake) {
        StartSequence(WakeUp());
        if (MapTile) MapTile->SetActive(true);
        if (animator) animator->SetEnabled(true);
    } else if (d > sleepDistance) {
        // Between `awakeDistance` and `sleepDistance` neither branch runs. With 10 and 15, an
        // enemy at 12 stays awake if it was awake and asleep if it was asleep, so it does not
        // flicker at one border. Falling asleep does not stop a sequence that is already running.
        enemyAwake = false;
        if (MapTile) MapTile->SetActive(false);
        if (animator) animator->SetEnabled(false);
    }

    if (areaAttackDistance < d && d <= awakeDistance) {
        if (!enemyChase && !Freeze && !heroInvisible.Get(false)) {
            StartSequence(Chase());
            // Arms the hesitation again, so the first melee attack after a chase does not land the
            // moment the hero comes within reach.
            InitialDelay = true;
        }
        enemyHealthBar = false;
    }
    if (d <= areaAttackDistance) {
        // A step must finish before a blow starts, but `enemyChase` is not asked: it stays set
        // through the pause after a step, and the enemy may strike during that pause.
        if (!areaAttack && !Moving)
            StartSequence(EnemyAreaAttack().OnEnd([this](engine::SequenceEnd how) {
                if (how != engine::SequenceEnd::Finished) areaAttack = false;
            }));
        enemyHealthBar = true;
    }
    if (!projectilePrefab.empty() && minRangeAttackDistance <= d && d <= maxRangeAttackDistance &&
        !rangeAttack)
        StartSequence(EnemyRangeAttack().OnEnd([this](engine::SequenceEnd how) {
            if (how != engine::SequenceEnd::Finished) rangeAttack = false;
        }));
}

// ---- turning and looking around -----------------------------------------------------------------

void EnemyAI::EnemyRotate() {
    const engine::GameObject* hero = Hero();
    if (!hero) return;
    const Vector3 delta = hero->transform().Position() - transform().Position();
    // Faces the hero along the longer horizontal offset. For an offset of x 3, z -1, x wins and is
    // positive, so the yaw becomes 90. When both are equal the enemy keeps the facing it has, and
    // height plays no part.
    const float alongX = std::abs(delta.x), alongZ = std::abs(delta.z);
    if (alongX > alongZ)
        transform().SetEulerAngles({0, delta.x > 0 ? 90.0f : -90.0f, 0});
    else if (alongZ > alongX)
        transform().SetEulerAngles({0, delta.z > 0 ? 0.0f : 180.0f, 0});
}

// Rays and steps go through this, so a facing slightly off an axis still gives a straight step.
Vector3 EnemyAI::AxisDirection(const Vector3& direction) const {
    return engine::SnapToAxis(direction);
}

// True means the way is free: the ray met nothing within `Distance`. The canMove flags take this
// result as it is.
bool EnemyAI::CheckObsticle(float Distance, const Vector3& direction) const {
    engine::RaycastHit hit;
    return !world().System<engine::Physics>().Raycast(transform().Position(), direction, Distance, hit,
                                                      engine::kDefaultRaycastLayers);
}

// The four results are relative to the present facing and go stale once the enemy turns or moves,
// so Chase calls this right before it reads them.
void EnemyAI::RayCastCheck() {
    const Vector3 forward = AxisDirection(transform().Forward());
    const Vector3 right = AxisDirection(transform().Right());
    canMoveFwd = CheckObsticle(castDistance, forward);
    canMoveLeft = CheckObsticle(castDistance, -right);
    canMoveRight = CheckObsticle(castDistance, right);
    canMoveBack = CheckObsticle(castDistance, -forward);
}

// Returns the nearest thing hit, or null when nothing is within `distance`. A wall before the hero
// is returned in his place, which is why callers test the tag. The answer holds for this moment
// only; look again after a wait.
engine::GameObject* EnemyAI::FirstHitAhead(float distance) const {
    engine::RaycastHit hit;
    if (!world().System<engine::Physics>().Raycast(transform().Position(),
                                                   AxisDirection(transform().Forward()), distance, hit,
                                                   engine::kDefaultRaycastLayers))
        return nullptr;
    return hit.object;
}

// ---- waking and chasing -------------------------------------------------------------------------

engine::Sequence EnemyAI::WakeUp() {
    enemyAwake = true;
    PlaySound(awakeSound);
    // Gives the enemy its first facing; the rays of Chase and of the attacks all start from it.
    EnemyRotate();
    co_return;
}

// Chooses one step and hands it to MoveEnemy. Ahead is preferred, then a side, then back.
// `enemyChase` stays set after this sequence returns, until MoveEnemy has made its pause, and that
// is what spaces the steps.
engine::Sequence EnemyAI::Chase() {
    enemyChase = true;
    RayCastCheck();
    const Vector3 here = transform().Position();
    const float step = static_cast<float>(moveStep);
    const Vector3 forward = AxisDirection(transform().Forward()) * step;
    const Vector3 right = AxisDirection(transform().Right()) * step;
    Vector3 target;
    if (canMoveFwd) {
        target = here + forward;
    } else if (canMoveLeft && canMoveRight) {
        const Vector3 heroPosition = Hero() ? Hero()->transform().Position() : here;
        // Both sides are free, so the one that ends nearer the hero is taken: at 6.3 on the left
        // and 4.5 on the right it goes right. A tie also goes right.
        const bool leftNearer =
            glm::distance(here - right, heroPosition) < glm::distance(here + right, heroPosition);
        target = leftNearer ? here - right : here + right;
    } else if (canMoveLeft) {
        target = here - right;
    } else if (canMoveRight) {
        target = here + right;
    } else if (canMoveBack) {
        target = here - forward;
    } else {
        // Boxed in on all four sides. No MoveEnemy will run to clear the flag, so it is cleared
        // here and Update can try again.
        enemyChase = false;
        co_return;
    }
    newEnemyPos = target;
    // A step cut short must release both flags: a leftover `Moving` would block melee, and a
    // leftover `enemyChase` would block every later step.
    StartSequence(MoveEnemy(target).OnEnd([this](engine::SequenceEnd how) {
        if (how == engine::SequenceEnd::Finished) return;
        Moving = false;
        enemyChase = false;
    }));
}

// `endPosition` is taken by value because this coroutine outlives Chase; a reference to its local
// `target` would dangle after the first wait.
engine::Sequence EnemyAI::MoveEnemy(Vector3 endPosition) {
    Moving = true;
    if (animator && moveAnim) animator->Play("Move");
    PlaySound(moveSound);
    // Puts an object on the goal for as long as the step lasts, so that a prefab with a collider
    // shows the place as taken to other rays before the enemy arrives.
    if (!tempCollider.empty())
        if (engine::GameObject* blocker =
                world().Instantiate(tempCollider, endPosition, transform().Rotation()))
            world().Destroy(blocker, moveDuration);
    const Vector3 start = transform().Position();
    // While `loading` is set the callback leaves the transform alone, so the old step does not
    // pull the enemy off a position it was just given. `start` and `endPosition` live in the
    // coroutine's frame, so capturing them by reference holds across frames.
    co_await engine::Tween(moveDuration, [&](float fraction) {
        if (loading) return false;
        transform().SetPosition(engine::Lerp(start, endPosition, fraction));
        return true;
    });
    loading = false;
    if (animator) {
        animator->SetEnabled(false);
        animator->SetEnabled(true);
        animator->Play("Idle");
    }
    co_await engine::WaitSeconds(kSettleAfterStep);
    // Released before the pause below, which lets melee begin while the next step is still held
    // back.
    Moving = false;
    EnemyRotate();
    // With a `delayBetweenMove` of 1, the pause lasts between 1 and 2 seconds; only then may
    // Update start another Chase.
    co_await engine::WaitSeconds(Dice().Range(delayBetweenMove, 2 * delayBetweenMove));
    enemyChase = false;
}

// ---- attacks ------------------------------------------------------------------------------------

engine::Sequence EnemyAI::EnemyAreaAttack() {
    // A blow looks ahead twice: once to decide whether to swing, and again after `attackDelay` to
    // see whether the hero is still there.
    areaAttack = true;
    EnemyRotate();
    // Only the first attack after a chase hesitates, for 0.3 to 1 second; the flag is cleared
    // below, so the following ones start at once.
    if (InitialDelay) co_await engine::WaitSeconds(Dice().Range(kHesitateMin, kHesitateMax));
    InitialDelay = false;
    if (const engine::GameObject* first = FirstHitAhead(maxAreaAttackDistance)) {
        if (!first->CompareTag("Hero")) {
            // Something else stands in front, so the attack ends without its pause and Update may
            // try again soon. When the ray hits nothing at all, the code goes on to the full pause
            // instead.
            areaAttack = false;
            co_return;
        }
        Trigger(animator, "Attack");
        Trigger(weaponAnimator, "Attack");
        PlaySound(attackSound);
        co_await engine::WaitSeconds(attackDelay);

        if (Shake && Shaker::Instance) Shaker::Instance->Shake(kShakeDuration, kShakeAmount);
        // The hero may have stepped aside during the wind-up, so the earlier result is not used
        // again.
        const engine::GameObject* struck = FirstHitAhead(maxAreaAttackDistance);
        if (struck && struck->CompareTag("Hero")) {
            const int luck = HealthSystem::Instance ? HealthSystem::Instance->luckTotal : 0;
            // The roll runs from 0 to 99 and must be above the luck: with a luck of 25, the 74
            // rolls from 26 to 99 hit. Without a HealthSystem luck counts as 0.
            if (luck < Dice().Range(0, 100))
                StartSequence(HeroHurt(EnemyDamage));
            else
                TellHero("The enemy missed his attack!");
            // A separate roll of 0 or 1, made whether the luck roll hit or missed; 0 poisons.
            if (poisonAttack && Dice().Range(0, 2) == 0) {
                TellHero("You are poisoned!");
                if (HealthSystem::Instance) HealthSystem::Instance->GetPoisoned();
            }
        }
    }
    // The flag stays set through this pause, which sets the pace of the blows.
    co_await engine::WaitSeconds(
        Dice().Range(delayBetweenAttack, delayBetweenAttack + kMeleePauseSpread));
    areaAttack = false;
    co_await engine::NextFrame();
}

engine::Sequence EnemyAI::EnemyRangeAttack() {
    // Pauses both before and after the shot, so a hero who has just come into range is not shot at
    // once. This sequence does not turn the enemy: it shoots along the facing that waking, steps
    // or melee have left.
    rangeAttack = true;
    co_await engine::WaitSeconds(
        Dice().Range(delayBetweenAttack, delayBetweenAttack + kRangePauseSpread));
    const engine::GameObject* first = FirstHitAhead(maxRangeAttackDistance);
    if (!first) {
        // Nothing ahead: the second pause is skipped, but the next try begins with the first pause
        // again. If something other than the hero is hit, no shot is made and the second pause
        // still follows.
        rangeAttack = false;
        co_return;
    }
    if (first->CompareTag("Hero")) {
        Trigger(animator, "Attack");
        // Without a `projectilePoint` the shot starts from the enemy's own position and rotation.
        const engine::Transform& from = projectilePoint ? projectilePoint->transform() : transform();
        if (!world().Instantiate(projectilePrefab, from.Position(), from.Rotation())) {
            engine::Log::Warningf("enemy {}: its shot \"{}\" cannot be made; it shoots no more",
                                  gameObject().Path(), projectilePrefab);
            // An empty prefab name fails the test in Update, so the ranged attack is not started
            // again and the warning is not repeated.
            projectilePrefab.clear();
        }
    }
    co_await engine::WaitSeconds(
        Dice().Range(delayBetweenAttack, delayBetweenAttack + kRangePauseSpread));
    rangeAttack = false;
    co_await engine::NextFrame();
}

// Started as a sequence of its own, so this delay does not lengthen the attack's pause. A `Damage`
// of 10 is rolled between 9 and 11 and then scaled by difficulty.
engine::Sequence EnemyAI::HeroHurt(float Damage) {
    co_await engine::WaitSeconds(kHurtDelay);
    if (HealthSystem::Instance)
        HealthSystem::Instance->TakeDamageFrom(
            ScaledEnemyDamage(Dice().Range(Damage - 1, Damage + 1)), transform().Position());
}

engine::Sequence EnemyAI::Telefragged() {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D("Buzz");
    // Uses the ordinary damage path, so a death this way brings the same loot, experience and kill
    // count as any other.
    TakeDamage(kTelefragDamage);
    co_return;
}

// ---- hurt, healed, dead -------------------------------------------------------------------------

void EnemyAI::TakeDamage(int damage) {
    // Keeps EnemyDead to one run per enemy; `enemyDead` is set before the call, so a further hit
    // stops here and rewards are not given twice.
    if (enemyDead) return;
    // A loaded save may leave the health at the bottom of its range: it stays there.
    currentHealth = static_cast<int>(std::max<long long>(std::numeric_limits<int>::min(),
                                                         static_cast<long long>(currentHealth) - damage));
    if (currentHealth <= 0) {
        enemyDead = true;
        EnemyDead();
        return;
    }
    // Reached only by a survivor; a fatal hit has returned above and shows neither the number nor
    // the splash.
    if (PopupText::Instance) PopupText::Instance->Popup(fmt::format("{} HP", damage));
    Trigger(BloodAnim, "Splash");
}

void EnemyAI::HealEnemy(int health) {
    if (enemyDead) return;
    if (currentHealth > maxHealth) return;
    currentHealth += health;
    Trigger(HeartAnim, "Heart");
}

// One shared element is enough: a hit of fire and poison on a fire enemy heals it by the fixed
// amount, and `damage` is not used at all.
void EnemyAI::TakeElementalHit(int damage, bool fireHit, bool poisonHit, bool airHit) {
    if ((fireHit && fire) || (poisonHit && poison) || (airHit && air))
        HealEnemy(static_cast<int>(kHealOnSharedElement));
    else
        TakeDamage(damage);
}

void EnemyAI::EnemyDead() {
    engine::World& here = world();
    // The effect and the loot take their place from the transform, so both must be made before the
    // enemy is moved to `blackHole`.
    if (!DieEffect.empty())
        if (engine::GameObject* effect = here.Instantiate(
                DieEffect, transform().Position() + Vector3{0, y, 0}, transform().Rotation()))
            here.Destroy(effect, kDieEffectLife);
    if (XPSystem::Instance) XPSystem::Instance->GainExp(HeroXP);
    CreateLoot();
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D("EnemyDie");
    // A hurt still on its way to the hero dies with the enemy.
    StopAllSequences();
    // The enemy is moved and its `EnemyObjects` switched off, but it is not destroyed here;
    // `enemyDead` remains for its save record.
    transform().SetPosition(blackHole);
    if (EnemyObjects) EnemyObjects->SetActive(false);
    if (HealthSystem::Instance) HealthSystem::Instance->UpdateKills(1);
}

void EnemyAI::CreateLoot() {
    // The list must reach past index `kLootDecider`. An empty list is the normal way to say that
    // nothing drops, so only a list that is filled but too short is warned about.
    if (Loot.size() <= kLootDecider) {
        if (!Loot.empty())
            WarnOnce(warnedLoot_,
                     fmt::format("has {} loot entries, fewer than the {} its drop needs; it drops "
                                 "nothing",
                                 Loot.size(), kLootDecider + 1));
        return;
    }
    // This entry decides whether there is a drop at all. If it is filled, the draw below covers
    // the whole list, this entry included.
    if (Loot[kLootDecider].empty()) return;
    // The upper bound is exclusive: 8 entries give an index from 0 to 7. If 3 of the 8 are empty,
    // 3 draws in 8 drop nothing.
    const std::string& item =
        Loot[static_cast<std::size_t>(Dice().Range(0, static_cast<int>(Loot.size())))];
    if (item.empty()) return; // an empty candidate is a drop of nothing
    // On the enemy's own cell: this world's cells stand at their floor's height, not at 0.
    PlaceInDungeon(world(), item, transform().Position(), transform().Rotation());
}

} // namespace game
