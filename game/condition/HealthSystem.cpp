/*
 * Holds the hero's points and totals and redraws the bars, figures and stats panel as they change.
 * Update drives regeneration, the healing effects and then poison, whose ticks go through the same
 * TakeDamage as blows. TakeDamage only lowers the points and starts HeroHurts; that sequence
 * decides after its flash whether HeroDied runs. HeroDead is the flag they share to keep a death
 * from starting twice. Loading a save writes the fields directly, so a step after the load redraws
 * what they feed.
 */
#include "game/condition/HealthSystem.h"

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioManager.h"
#include "game/condition/BlowEdges.h"
#include "game/condition/InventoryStats.h"
#include "game/flow/EasyFader.h"
#include "game/flow/GameManager.h"
#include "game/hero/Die.h"
#include "game/hero/GridCrawlerController.h"
#include "game/save/SaveBinding.h"
#include "game/save/SaveChecks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <fmt/format.h>

namespace game {

namespace {

// A count at the top of its range stays there (a loaded save may hold the largest number).
int AddToCount(int total, int n) {
    // Summed in 64 bits because overflowing an int is undefined: 2147483647 + 1 is formed
    // correctly here and then clamped back.
    const long long sum = static_cast<long long>(total) + n;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}


const engine::Color kHurtRed{1, 0, 0, 1};
constexpr float kSoftFlashStrength = 0.5f;
constexpr float kHurtFlash = 0.05f;
constexpr float kDeathFade = 2;
constexpr float kDeathWait = 3;

// Figures are shown as whole numbers, halves rounded away from zero.
std::string Whole(float value) {
    // A regeneration step from 12 to 12.1 therefore still reads 12, while 12.5 reads 13.
    return fmt::format("{}", std::lround(value));
}

// Slides a bar image so that the part left of its resting place shows the fraction: full rests
// at 0, empty lies one width to the left.
void PlaceBar(engine::Image* bar, float current, float maximum) {
    if (!bar) return;
    const auto* rect = bar->GetComponent<engine::RectTransform>();
    const float width = rect ? rect->Size().x : 0;
    // A maximum of 0 is possible, as the save check allows it for mana; the bar then counts as
    // empty instead of dividing by zero.
    const float fraction = maximum > 0 ? current / maximum : 0;
    // With a width of 200 and 5 of 20 points, the fraction 0.25 puts the bar at -150.
    bar->transform().SetLocalPosition({fraction * width - width, 0, 0});
}

void PlaySound(const char* name) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D(name);
}

} // namespace

void HealthSystem::DeclareFields(engine::FieldTable<HealthSystem>& table) {
    table.Field("currentHealthBar", &HealthSystem::currentHealthBar)
        .Field("healthText", &HealthSystem::healthText)
        .Field("hitPoint", &HealthSystem::hitPoint)
        .Field("maxHitPoint", &HealthSystem::maxHitPoint)
        .Field("currentManaBar", &HealthSystem::currentManaBar)
        .Field("manaText", &HealthSystem::manaText)
        .Field("manaPoint", &HealthSystem::manaPoint)
        .Field("maxManaPoint", &HealthSystem::maxManaPoint)
        .Field("armorBase", &HealthSystem::armorBase)
        .Field("armorExtra", &HealthSystem::armorExtra)
        .Field("armorTotal", &HealthSystem::armorTotal)
        .Field("armorDivider", &HealthSystem::armorDivider)
        .Field("luckTotal", &HealthSystem::luckTotal)
        .Field("strengthTotal", &HealthSystem::strengthTotal)
        .Field("movesTotal", &HealthSystem::movesTotal)
        .Field("killsTotal", &HealthSystem::killsTotal)
        .Field("secretsTotal", &HealthSystem::secretsTotal)
        .Field("HeroDead", &HealthSystem::HeroDead)
        .Field("Poisoned", &HealthSystem::Poisoned)
        .Field("poisonDamagePoints", &HealthSystem::poisonDamagePoints)
        .Field("poisonTimeleft", &HealthSystem::poisonTimeleft)
        .Field("poisonUpdateInterval", &HealthSystem::poisonUpdateInterval)
        .Field("PoisonActive", &HealthSystem::PoisonActive)
        .Field("PoisonDrop", &HealthSystem::PoisonDrop)
        .Field("Regenerate", &HealthSystem::Regenerate)
        .Field("regen", &HealthSystem::regen)
        .Field("regenTimeleft", &HealthSystem::regenTimeleft)
        .Field("regenUpdateInterval", &HealthSystem::regenUpdateInterval);
}

// ---- start-up and every frame -------------------------------------------------------------------

void HealthSystem::Awake() {
    Instance = this;
    // Every step and every turn of the hero is one move, counted by the singleton alone.
    GridCrawlerController::stepEnded.Subscribe(this, [this](engine::Vector3) { CountMove(); });
    GridCrawlerController::turnEnded.Subscribe(this, [this] { CountMove(); });
}

void HealthSystem::CountMove() {
    if (Instance == this) UpdateMoves(1);
}

void HealthSystem::Start() {
    UpdateGraphics();
    // The base armor is added to the extra as well, so a non-zero base counts twice, as the game
    // has always done.
    armorExtra = armorExtra + armorBase;
    armorTotal = armorBase + armorExtra;
    // Both timers start full, so the first regeneration comes a whole interval after the start.
    regenTimeleft = regenUpdateInterval;
    poisonTimeleft = poisonUpdateInterval;
}

void HealthSystem::Update() {
    if (Regenerate) {
        regenTimeleft -= Time().Delta();
        if (regenTimeleft <= 0) {
            // The same amount goes to health and to mana: with the defaults 0.1 every 6 seconds,
            // or one point a minute.
            HealDamage(regen);
            RestoreMana(regen);
            UpdateGraphics();
            // Restarts from the full interval without carrying over any overshoot, so a long frame
            // still gives one step at most.
            regenTimeleft = regenUpdateInterval;
        }
    }
    if (GameManager::Instance && GameManager::Instance->godMode) {
        HealDamage(maxHitPoint);
        RestoreMana(maxManaPoint);
    }
    // Unlike god mode this refills health only. Poison is ticked after the heals, so the damage of
    // a tick stands until the next frame's heal.
    if (heroImmortal.Get(false)) HealDamage(maxHitPoint);
    if (Poisoned) PoisonTick();
}

// ---- damage, healing and mana -------------------------------------------------------------------

void HealthSystem::TakeDamage(float Damage) {
    // Integer division drops the remainder: an armor total of 10 over a divider of 3 takes 3 off,
    // so a hit of 8 deals 5 and a hit of 2 still deals 1. A divider of 0 switches the reduction
    // off.
    const int reduction = armorDivider == 0 ? 0 : armorTotal / armorDivider;
    const float dealt = std::max(Damage - static_cast<float>(reduction), 1.0f);
    hitPoint -= dealt;
    // A remainder below 1 becomes 0, so 3.5 points less 3 leaves 0, not 0.5. HeroHurts tests
    // against the same limit of 1.
    if (hitPoint < 1) hitPoint = 0;
    UpdateGraphics();
    // A hero already dead can still lose points, but no new flash or death is started.
    if (!HeroDead) StartSequence(HeroHurts());
}

void HealthSystem::TakeDamageFrom(float Damage, const engine::Vector3& source) {
    // Damage without a place, such as a poison tick, calls TakeDamage directly and lights no edge.
    if (BlowEdges::Instance) BlowEdges::Instance->ShowBlowFrom(source);
    TakeDamage(Damage);
}

void HealthSystem::HealDamage(float Heal) {
    hitPoint = std::min(hitPoint + Heal, maxHitPoint);
    UpdateGraphics();
}

void HealthSystem::UseMana(float Mana) {
    manaPoint -= Mana;
    // Spending more than there is isn't refused, it just leaves 0; a caller for whom that matters
    // has to check beforehand.
    if (manaPoint < 1) manaPoint = 0;
    UpdateGraphics();
}

void HealthSystem::RestoreMana(float Mana) {
    // Mana can stand above a maximum that has been lowered, and the next restore of any size cuts
    // it down: 25 with a maximum of 20 becomes 20.
    manaPoint = std::min(manaPoint + Mana, maxManaPoint);
    UpdateGraphics();
}

void HealthSystem::UpdateArmor(int Armor) {
    armorExtra += Armor;
    // armorTotal is a stored sum that TakeDamage reads, so it has to be renewed with every change
    // of armorExtra. Armor is a difference; a negative one takes armor away.
    armorTotal = armorBase + armorExtra;
}

// ---- poison -------------------------------------------------------------------------------------

// The timer is not reset here: a new poisoning goes on from wherever the last one left it.
void HealthSystem::GetPoisoned() {
    // Being poisoned again while the poison still runs neither prolongs it nor restarts its count.
    if (Poisoned) return;
    PoisonActive = 0;
    Poisoned = true;
}

void HealthSystem::HealPoisoned() {
    if (!Poisoned) return;
    PoisonActive = 0;
    Poisoned = false;
    ShowPoisonDrop(false);
}

void HealthSystem::PoisonTick() {
    poisonTimeleft -= Time().Delta();
    // Asked for on every frame, not just when the poisoning begins, so the drop also appears when
    // a loaded save sets Poisoned directly.
    ShowPoisonDrop(true);
    if (poisonTimeleft <= 0) {
        TakeDamage(poisonDamagePoints);
        // PoisonActive measures progress, not time: at 12 a tick it reaches 60 on the fifth, so
        // with the default 3 points a full poisoning deals 15 before armor.
        PoisonActive += kPoisonPerTick;
        poisonTimeleft = poisonUpdateInterval;
    }
    if (PoisonActive >= kPoisonEnd) HealPoisoned();
}

void HealthSystem::ShowPoisonDrop(bool shown) {
    // Switches only on a change, since PoisonTick calls this on every frame.
    if (PoisonDrop && PoisonDrop->ActiveSelf() != shown) PoisonDrop->SetActive(shown);
}

// ---- hurt and death -----------------------------------------------------------------------------

engine::Sequence HealthSystem::HeroHurts() {
    PlaySound("HeroHurt");
    // The soft flash (an option, on by default) reddens the view at half strength, so the HUD
    // stays readable under a rain of blows.
    engine::Color flash = kHurtRed;
    if (GameManager::Instance && GameManager::Instance->softHurtFlash) flash.w = kSoftFlashStrength;
    EasyFader::FadeIn(world(), flash, kHurtFlash);
    co_await engine::WaitSeconds(kHurtFlash);
    // A second hit's flash must not clear the red of a death the first hit has begun meanwhile.
    if (!HeroDead) EasyFader::FadeOut(world(), flash, kHurtFlash);
    // Death is judged only after this second wait, so healing that arrives during the flash, about
    // 0.1 seconds in all, still saves the hero.
    co_await engine::WaitSeconds(kHurtFlash);
    // Two hits close together both find the hero dead; only the first one runs the death.
    if (hitPoint < 1 && !HeroDead) {
        co_await HeroDied();
    } else {
        co_await engine::NextFrame();
    }
}

engine::Sequence HealthSystem::HeroDied() {
    // Set before the first wait, so that other HeroHurts sequences still running see it and
    // neither fade the red out nor start a second death.
    HeroDead = true;
    if (GameManager::Instance) GameManager::Instance->HoldInputUntilNextGame();
    PlaySound("HeroDies");
    if (Die::Instance) Die::Instance->dieAnim();
    // Uses the full red whatever the soft flash option says, since that option only weakens the
    // flash of a hit.
    EasyFader::FadeIn(world(), kHurtRed, kDeathFade);
    // One second longer than the fade, so the finished red stays for a moment before the scene
    // changes.
    co_await engine::WaitSeconds(kDeathWait);
    world().LoadScene("HeroDies");
}

// ---- display ------------------------------------------------------------------------------------

void HealthSystem::UpdateGraphics() {
    UpdateHealthBar();
    UpdateManaBar();
}

void HealthSystem::UpdateHealthBar() {
    PlaceBar(currentHealthBar.Get(), hitPoint, maxHitPoint);
    const std::string figures = Whole(hitPoint) + "/" + Whole(maxHitPoint);
    if (healthText) healthText->text = figures;
    if (InventoryStats::Instance) InventoryStats::Instance->Health("Health " + figures);
}

void HealthSystem::UpdateManaBar() {
    PlaceBar(currentManaBar.Get(), manaPoint, maxManaPoint);
    const std::string figures = Whole(manaPoint) + "/" + Whole(maxManaPoint);
    if (manaText) manaText->text = figures;
    if (InventoryStats::Instance) InventoryStats::Instance->Mana("Mana " + figures);
}

void HealthSystem::UpdateLuck(int n) {
    // n is a difference and may be negative; 0 leaves the total alone and only rewrites the
    // panel's line.
    luckTotal = AddToCount(luckTotal, n);
    if (InventoryStats::Instance) InventoryStats::Instance->Luck(fmt::format("Luck {}", luckTotal));
}

void HealthSystem::UpdateStrength(int n) {
    strengthTotal = AddToCount(strengthTotal, n);
    if (InventoryStats::Instance)
        InventoryStats::Instance->Strengt(fmt::format("Strength {}", strengthTotal));
}

void HealthSystem::UpdateMoves(int n) {
    movesTotal = AddToCount(movesTotal, n);
    if (InventoryStats::Instance) InventoryStats::Instance->Moves(fmt::format("Moves {}", movesTotal));
}

void HealthSystem::UpdateKills(int n) {
    killsTotal = AddToCount(killsTotal, n);
    if (InventoryStats::Instance)
        InventoryStats::Instance->Kills(fmt::format("Enemies killed {}", killsTotal));
}

void HealthSystem::UpdateSecrets(int n) {
    secretsTotal = AddToCount(secretsTotal, n);
    if (InventoryStats::Instance)
        InventoryStats::Instance->Secrets(fmt::format("Secrets {}/{}", secretsTotal, kSecretsInGame));
}

// ---- saving -------------------------------------------------------------------------------------

void HealthSystem::BindSaveFields(SaveBinding<HealthSystem, HeroData>& bind) {
    bind.Field("hitPoint", &HeroData::hitPoint, &HealthSystem::hitPoint)
        .Field("maxHitPoint", &HeroData::maxHitPoint, &HealthSystem::maxHitPoint)
        .Field("manaPoint", &HeroData::manaPoint, &HealthSystem::manaPoint)
        .Field("maxManaPoint", &HeroData::maxManaPoint, &HealthSystem::maxManaPoint)
        .Field("luckTotal", &HeroData::luckTotal, &HealthSystem::luckTotal)
        .Field("strengthTotal", &HeroData::strengthTotal, &HealthSystem::strengthTotal)
        .Field("movesTotal", &HeroData::movesTotal, &HealthSystem::movesTotal)
        .Field("killsTotal", &HeroData::killsTotal, &HealthSystem::killsTotal)
        .Field("secretsTotal", &HeroData::secretsTotal, &HealthSystem::secretsTotal)
        .Field("Poisoned", &HeroData::Poisoned, &HealthSystem::Poisoned)
        .Field("PoisonActive", &HeroData::PoisonActive, &HealthSystem::PoisonActive)
        .Check([](const HealthSystem&, const HeroData& saved) {
            // Each check gives an empty text when its value is in range, and the first complaint
            // is returned. maxHitPoint stands before hitPoint because it is the upper bound there:
            // 25 points with a maximum of 20 are refused.
            for (const std::string& wrong :
                 {CheckRange("maxHitPoint", saved.maxHitPoint, 1.0f, kLargestPoints),
                  CheckRange("hitPoint", saved.hitPoint, 0.0f, saved.maxHitPoint),
                  CheckRange("maxManaPoint", saved.maxManaPoint, 0.0f, kLargestPoints),
                  // Equipment taken off lowers the maximum, not the mana the hero has.
                  CheckRange("manaPoint", saved.manaPoint, 0.0f, kLargestPoints),
                  CheckRange("movesTotal", saved.movesTotal, 0, std::numeric_limits<int>::max()),
                  CheckRange("killsTotal", saved.killsTotal, 0, std::numeric_limits<int>::max()),
                  CheckRange("secretsTotal", saved.secretsTotal, 0, std::numeric_limits<int>::max())})
                if (!wrong.empty()) return wrong;
            // An empty text accepts the save.
            return std::string();
        })
        .AfterLoad([](HealthSystem& health) {
            // The bars and the stats panel show the loaded figures; adding 0 refreshes a total.
            health.UpdateGraphics();
            for (void (HealthSystem::*refresh)(int) :
                 {&HealthSystem::UpdateLuck, &HealthSystem::UpdateStrength, &HealthSystem::UpdateMoves,
                  &HealthSystem::UpdateKills, &HealthSystem::UpdateSecrets})
                (health.*refresh)(0);
        });
}

} // namespace game
