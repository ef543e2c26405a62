/*
 * Casts the hero's chosen spell and runs his timed effects. CastSpell looks up the row for Spell
 * and passes it to the projectile, area or self method; each of these asks CanCast and HasMana
 * first, stores the cooldown time in GameManager and then starts ImageCoolDown, which blocks
 * further casts through isCoolDown. Self spells, potions and a loaded game all end in Countdown,
 * which sets an effect's flag and value and clears them when time runs out. Other systems read
 * those fields through the providers set up in Awake.
 */
#include "game/spells/HeroCastSpell.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/input/Input.h"
#include "game/audio/AudioManager.h"
#include "game/condition/HealthSystem.h"
#include "game/enemies/EnemyAI.h"
#include "game/flow/GameManager.h"
#include "game/hero/FootPrints.h"
#include "game/hero/GridCrawlerController.h"
#include "game/inventory/InventoryLogText.h"
#include "game/inventory/InventoryManager.h"
#include "game/messages/HeroText.h"
#include "game/save/SaveBinding.h"
#include "game/spells/HeroAreaSpell.h"
#include "game/spells/SpellTable.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace game {

namespace {

using Cast = HeroCastSpell;
using Effect = HeroCastSpell::Effect;

// What tells one timed effect from another: its flag, counter and status text, the word the text
// and the refusal begin with, and the value it changes while it runs (none for most).
struct EffectParts {
    const char* name; // in the runner's effects line
    bool Cast::*active;
    int Cast::*counter;
    engine::Ref<engine::Text> Cast::*text;
    const char* word;
    float Cast::*value = nullptr;
    float activeValue = 1;
};

// The order must follow the Effect enum: PartsOf uses the enum's value as an index, and loading
// turns an index back into an Effect. Only Haste and Rage change a value; for the others the
// pointer stays null and Countdown leaves values alone.
constexpr EffectParts kEffects[] = {
    {"Haste", &Cast::HasteActive, &Cast::HasteCounter, &Cast::spellText2, "Haste", &Cast::HasteValue,
     Cast::kHasteValue},
    {"Rage", &Cast::RageActive, &Cast::RageCounter, &Cast::spellText3, "Rage", &Cast::RageValue,
     Cast::kRageValue},
    {"Imortal", &Cast::ImortalActive, &Cast::ImortalCounter, &Cast::spellText4, "Imortal"},
    {"Invisible", &Cast::InvisibleActive, &Cast::InvisibleCounter, &Cast::spellText5, "Invisible"},
    {"MagicFootPrint", &Cast::MagicFootPrintActive, &Cast::MagicFootPrintCounter, &Cast::spellText1,
     "Magic Footprint"},
};

const EffectParts& PartsOf(Effect effect) {
    return kEffects[static_cast<int>(effect)];
}

// The self spells: the effect each starts and for how long (healing starts none).
struct SelfSpell {
    int number;
    // Without an effect HeroSelfMagic heals instead, and seconds is not used.
    std::optional<Effect> effect;
    int seconds = 0;
};
// Keyed by spell number, not by position: 11 starts MagicFootPrint for 120 seconds. A self spell
// whose number is missing here does nothing when cast, and costs nothing.
constexpr SelfSpell kSelfSpells[] = {
    {2, Effect::Rage, 30},     {6, std::nullopt},
    {10, Effect::Imortal, 30}, {11, Effect::MagicFootPrint, 120},
    {16, Effect::Haste, 30},   {17, Effect::Invisible, 30},
};

// The template fields of the projectile and area spells, by spell number.
constexpr std::pair<int, std::string Cast::*> kTemplates[] = {
    {1, &Cast::fireSpell1},   {3, &Cast::fireSpell3},   {4, &Cast::fireSpell4},   {5, &Cast::fireSpell5},
    {7, &Cast::waterSpell2},  {8, &Cast::waterSpell3},  {9, &Cast::waterSpell4},  {12, &Cast::earthSpell2},
    {13, &Cast::earthSpell3}, {14, &Cast::earthSpell4}, {15, &Cast::earthSpell5}, {18, &Cast::airSpell3},
    {19, &Cast::airSpell4},   {20, &Cast::airSpell5}};
// Paired with kTemplates by position. The assertion below catches a missing entry but not two that
// are swapped, which would load one spell's template into another's field.
constexpr const char* kTemplateFieldNames[] = {
    "fireSpell1",  "fireSpell3",  "fireSpell4",  "fireSpell5",  "waterSpell2", "waterSpell3", "waterSpell4",
    "earthSpell2", "earthSpell3", "earthSpell4", "earthSpell5", "airSpell3",   "airSpell4",   "airSpell5"};
static_assert(std::size(kTemplates) == std::size(kTemplateFieldNames));

constexpr float kProjectileManaCost = 10; // HeroProjectile's own default
constexpr float kAreaManaCost = 20;       // HeroAreaSpell's own default

void PlaySound(const char* name) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D(name);
}

} // namespace

void HeroCastSpell::DeclareFields(engine::FieldTable<HeroCastSpell>& table) {
    table.Field("image", &Cast::image)
        .Field("SpellSprite", &Cast::SpellSprite)
        .Field("Spell", &Cast::Spell)
        .Field("projectilePoint", &Cast::projectilePoint)
        .Field("areaSpellPoint", &Cast::areaSpellPoint)
        .Field("imageCoolDown", &Cast::imageCoolDown)
        .Field("isCoolDown", &Cast::isCoolDown)
        .Field("HasteValue", &Cast::HasteValue)
        .Field("RageValue", &Cast::RageValue)
        .Field("spellText1", &Cast::spellText1)
        .Field("spellText2", &Cast::spellText2)
        .Field("spellText3", &Cast::spellText3)
        .Field("spellText4", &Cast::spellText4)
        .Field("spellText5", &Cast::spellText5);
    // The template and effect fields are declared from the tables above, so a new entry there is
    // declared too. The effect names are put together, as in HasteActive and HasteCounter;
    // renaming an effect in kEffects therefore renames its fields in the data.
    for (std::size_t i = 0; i < std::size(kTemplates); ++i)
        table.Field(kTemplateFieldNames[i], kTemplates[i].second);
    for (const EffectParts& parts : kEffects)
        table.Field(fmt::format("{}Active", parts.name), parts.active)
            .Field(fmt::format("{}Counter", parts.name), parts.counter);
}

void HeroCastSpell::BindSaveFields(SaveBinding<HeroCastSpell, SpellData>& bind) {
    using D = SpellData;
    // HasteValue and RageValue are not bound here: Countdown sets them again when a running effect
    // is resumed after loading.
    bind.Field("Spell", &D::Spell, &Cast::Spell)
        .Field("HasteActive", &D::HasteActive, &Cast::HasteActive)
        .Field("HasteCounter", &D::HasteCounter, &Cast::HasteCounter)
        .Field("RageActive", &D::RageActive, &Cast::RageActive)
        .Field("RageCounter", &D::RageCounter, &Cast::RageCounter)
        .Field("ImortalActive", &D::ImortalActive, &Cast::ImortalActive)
        .Field("ImortalCounter", &D::ImortalCounter, &Cast::ImortalCounter)
        .Field("InvisibleActive", &D::InvisibleActive, &Cast::InvisibleActive)
        .Field("InvisibleCounter", &D::InvisibleCounter, &Cast::InvisibleCounter)
        .Field("MagicFootPrintActive", &D::MagicFootPrintActive, &Cast::MagicFootPrintActive)
        .Field("MagicFootPrintCounter", &D::MagicFootPrintCounter, &Cast::MagicFootPrintCounter)
        .AfterLoad([](HeroCastSpell& cast) {
            // Spell itself is already restored; this call brings the action image into line with
            // it.
            cast.ChangeActionSprite(cast.Spell);
            // Each effect resumes with the time it had left, under a countdown of its own.
            for (int i = 0; i < static_cast<int>(std::size(kEffects)); ++i) {
                const EffectParts& parts = kEffects[i];
                // An effect saved as active with a counter of 0 skips Countdown's loop, so its
                // flag is cleared straight away.
                if (cast.*parts.active)
                    cast.StartSequence(cast.Countdown(static_cast<Effect>(i), cast.*parts.counter));
            }
        });
}

void HeroCastSpell::Awake() {
    Instance = this;
    // The lambdas read the fields when they are asked, so a change made by Countdown shows without
    // any notice being sent.
    GridCrawlerController::haste.Provide(this, [this] { return HasteValue; });
    EnemyAI::heroInvisible.Provide(this, [this] { return InvisibleActive; });
    FootPrints::magicFootPrintActive.Provide(this, [this] { return MagicFootPrintActive; });
    HealthSystem::heroImmortal.Provide(this, [this] { return ImortalActive; });
    // The event's seconds become the length of the effect; any item other than these three is
    // ignored.
    InventoryManager::spellPotionDrunk.Subscribe(this, [this](int itemID, int seconds) {
        if (itemID == 139) Haste(seconds);
        if (itemID == 140) Rage(seconds);
        if (itemID == 141) Imortal(seconds);
    });
}

void HeroCastSpell::OnDestroy() {
    // Clears Instance only while it still points here, so the end of an old object does not wipe
    // out a newer one that has already taken its place.
    if (Instance == this) Instance.Reset();
}

void HeroCastSpell::Update() {
    if (!world().System<engine::Input>().GetKeyDown("3")) return;
    // Lets CanCast pass without the mouse button. The flag need only hold during the call, because
    // CanCast is asked before the cast starts any sequence.
    castByKey_ = true;
    CastSpell();
    castByKey_ = false;
}

// ---- choosing and casting -------------------------------------------------------------------------

void HeroCastSpell::ChangeActionSprite(int Sprite) {
    // The spell number is itself the index into SpellSprite. A number outside the list leaves the
    // old image standing but is still stored in Spell, where CastSpell looks it up and reports it
    // if it is unknown.
    if (image && Sprite >= 0 && static_cast<std::size_t>(Sprite) < SpellSprite.size())
        image->sprite = SpellSprite[static_cast<std::size_t>(Sprite)];
    Spell = Sprite;
}

void HeroCastSpell::CastSpell() {
    const SpellRow* row = SpellByNumber(Spell);
    if (!row) {
        if (InventoryLogText::Instance)
            InventoryLogText::Instance->Popup(fmt::format("Unknown spell! {}", Spell));
        return;
    }
    switch (row->kind) {
    case SpellKind::Projectile:
        // A projectile or area spell's number must have an entry in kTemplates, since the pointer
        // SpellTemplate returns is used here without a test for null.
        return HeroProjectileAttack(*SpellTemplate(Spell), row->coolDown);
    case SpellKind::Area:
    case SpellKind::RaisedArea:
        return HeroAreaAttack(*SpellTemplate(Spell), row->coolDown, row->kind == SpellKind::RaisedArea);
    case SpellKind::Self:
        return HeroSelfMagic(Spell, row->coolDown, row->selfManaCost);
    }
}

bool HeroCastSpell::CanCast() const {
    if (isCoolDown) return false;
    // A cast that did not come from the key needs the left mouse button to be down at this moment,
    // so calling CastSpell from elsewhere is not enough by itself.
    if (!castByKey_ && !world().System<engine::Input>().GetMouseButton(0)) return false;
    return !GameManager::PlayerInputFrozen();
}

// Allows half a point less than the cost: a spell of 20 can be cast from 19.5 mana. False without
// a HealthSystem, which is why HeroSelfMagic may use the instance untested after this check.
bool HeroCastSpell::HasMana(float cost) const {
    return HealthSystem::Instance && HealthSystem::Instance->manaPoint >= cost - 0.5f;
}

void HeroCastSpell::RefuseForMana() {
    PlaySound("SpellFail");
    if (HeroText::Instance) HeroText::Instance->hero("You need more Mana", 0.5f);
}

void HeroCastSpell::HeroProjectileAttack(const std::string& spellTemplate, float coolDownTimer) {
    if (!CanCast()) return;
    // The mana is only checked here, not taken.
    if (!HasMana(TemplateManaCost(spellTemplate, "HeroProjectile", kProjectileManaCost)))
        return RefuseForMana();
    // Has to be written before ImageCoolDown starts, as that sequence reads its duration from
    // GameManager.
    if (GameManager::Instance) GameManager::Instance->coolDownTimerSpellSlot = coolDownTimer;
    // Without a point set in the data, the spell leaves from this object's own position and
    // rotation.
    const engine::Transform& point = projectilePoint ? projectilePoint->transform() : transform();
    world().Instantiate(spellTemplate, point.Position(), point.Rotation());
    StartSequence(ImageCoolDown());
}

void HeroCastSpell::HeroAreaAttack(const std::string& spellTemplate, float coolDownTimer, bool Higher) {
    if (!CanCast()) return;
    // A check only: the area spell takes the mana itself in its SpellSequence, and so takes none
    // when it finds no room.
    if (!HasMana(TemplateManaCost(spellTemplate, "HeroAreaSpell", kAreaManaCost))) return RefuseForMana();
    if (GameManager::Instance) GameManager::Instance->coolDownTimerSpellSlot = coolDownTimer;
    const engine::Transform& point = areaSpellPoint ? areaSpellPoint->transform() : transform();
    engine::Vector3 position = point.Position();
    if (Higher) position.y += kRaisedSpellHeight;
    engine::GameObject* spell = world().Instantiate(spellTemplate, position, point.Rotation());
    // Only the raised spells sound the cast, and a spell refused for want of space makes none.
    const HeroAreaSpell* area = spell ? spell->GetComponent<HeroAreaSpell>() : nullptr;
    // The room is asked for here as well as in the spell's own Start, because this sound belongs
    // to the caster. The cooldown below runs whatever the answer.
    if (Higher && area && area->HasRoom()) PlaySound("Spell");
    StartSequence(ImageCoolDown());
}

void HeroCastSpell::HeroSelfMagic(int spellNumber, float coolDownTimer, int manaCost) {
    if (!CanCast()) return;
    const SelfSpell* self = nullptr;
    for (const SelfSpell& candidate : kSelfSpells)
        if (candidate.number == spellNumber) self = &candidate;
    if (!self) return;
    // Asked before the mana is taken, so casting a spell whose effect still runs costs nothing and
    // starts no cooldown. Potions do not pass through here and are not refused.
    if (self->effect && IsActive(*self->effect)) {
        if (HeroText::Instance)
            HeroText::Instance->hero(fmt::format("{} allready active!", PartsOf(*self->effect).word), 0.5f);
        return;
    }
    if (!HasMana(static_cast<float>(manaCost))) return RefuseForMana();
    // Unlike an area spell, a self spell has no object to take the mana later, so it is taken
    // here.
    HealthSystem::Instance->UseMana(static_cast<float>(manaCost));
    if (GameManager::Instance) GameManager::Instance->coolDownTimerSpellSlot = coolDownTimer;
    if (self->effect)
        StartSequence(Countdown(*self->effect, self->seconds));
    else
        HealthSystem::Instance->HealDamage(kHealingSpell);
    StartSequence(ImageCoolDown());
    PlaySound("Spell");
}

// Fills the image from 0 to 1 over the cooldown and then empties it: with a duration of 4 seconds,
// the fill is 0.25 after 1 second. The duration is read again each frame, so changing it midway
// shifts the fill. Without a GameManager, or with a duration of 0, the fill is 1 on the first
// pass, and the cooldown lasts a single frame.
engine::Sequence HeroCastSpell::ImageCoolDown() {
    isCoolDown = true;
    const double start = Time().Now();
    float fill = 0;
    while (fill < 1) {
        const float duration = GameManager::Instance ? GameManager::Instance->coolDownTimerSpellSlot : 0;
        fill = duration > 0 ? engine::Clamp01(static_cast<float>((Time().Now() - start) / duration)) : 1;
        if (imageCoolDown) imageCoolDown->SetFillAmount(fill);
        co_await engine::NextFrame();
    }
    if (imageCoolDown) imageCoolDown->SetFillAmount(0);
    isCoolDown = false;
}

// Points at the field, not at a fixed name, so it gives whatever template the data has put there.
// Null for numbers outside kTemplates, among them the self spells.
const std::string* HeroCastSpell::SpellTemplate(int number) const {
    for (const auto& [spell, field] : kTemplates)
        if (spell == number) return &(this->*field);
    return nullptr;
}

// Reads the cost from the template's JSON, so it is known before anything is created and a refused
// cast leaves no object behind. The first component of the given type with a numeric manaCost
// decides; if there is none, the fallback is used.
float HeroCastSpell::TemplateManaCost(const std::string& templateName, const char* componentType,
                                      float fallback) const {
    std::string error;
    const engine::ContentDocument document = world().content().Template(templateName, error);
    if (!document.json) return fallback; // the creation that follows says what is missing
    const nlohmann::json components = document.json->value("components", nlohmann::json::array());
    for (const nlohmann::json& component : components)
        if (component.value("type", "") == componentType) {
            // The key is tested first because reading a missing key from a const JSON object is
            // not allowed; the null value put in its place fails the number test.
            const nlohmann::json& cost =
                component.contains("manaCost") ? component["manaCost"] : nlohmann::json();
            if (cost.is_number()) return cost.get<float>();
        }
    return fallback;
}

// ---- timed effects ----------------------------------------------------------------------------------

void HeroCastSpell::Haste(int counter) {
    // Sets the counter at once, so Counter gives the new time even before the countdown has made
    // its first step. The flag is left to Countdown. Rage, Imortal and Invisible work the same
    // way.
    HasteCounter = counter;
    StartSequence(StartHaste(counter));
}
void HeroCastSpell::Rage(int counter) {
    RageCounter = counter;
    StartSequence(StartRage(counter));
}
void HeroCastSpell::Imortal(int counter) {
    ImortalCounter = counter;
    StartSequence(StartImortal(counter));
}
void HeroCastSpell::Invisible(int counter) {
    InvisibleCounter = counter;
    StartSequence(StartInvisible(counter));
}

// This and the four like it only build the sequence; it has to be handed to StartSequence to run.
engine::Sequence HeroCastSpell::StartHaste(int counter) {
    return Countdown(Effect::Haste, counter);
}
engine::Sequence HeroCastSpell::StartRage(int counter) {
    return Countdown(Effect::Rage, counter);
}
engine::Sequence HeroCastSpell::StartImortal(int counter) {
    return Countdown(Effect::Imortal, counter);
}
engine::Sequence HeroCastSpell::StartInvisible(int counter) {
    return Countdown(Effect::Invisible, counter);
}
engine::Sequence HeroCastSpell::StartMagicFootPrint(int counter) {
    return Countdown(Effect::MagicFootPrint, counter);
}

// Every start runs a countdown of its own: a potion drunk while the spell runs leaves two, and
// the first to end clears the flag, the value and the text while the other goes on writing it.
engine::Sequence HeroCastSpell::Countdown(Effect effect, int counter) {
    // Refers to an entry of the constant table, so it stays valid across the waits below.
    const EffectParts& parts = PartsOf(effect);
    this->*parts.active = true;
    if (parts.value) this->*parts.value = parts.activeValue;
    // With a counter of 3 the text shows 3, 2 and 1 for a second each, and the effect ends after 3
    // seconds. A counter of 0 or less skips the loop and ends the effect at once.
    while (counter > 0) {
        this->*parts.counter = counter;
        // The text is fetched again on each pass, as it may have gone during the wait; the effect
        // runs on without it.
        if (engine::Text* text = (this->*parts.text).Get())
            text->text = fmt::format("{} {}", parts.word, counter);
        co_await engine::WaitSeconds(1);
        --counter;
    }
    if (engine::Text* text = (this->*parts.text).Get()) text->text.clear();
    this->*parts.active = false;
    // 1 is the neutral value. The counter field is not reset and keeps the last number written, so
    // the flag, not the counter, tells whether the effect runs.
    if (parts.value) this->*parts.value = 1;
}

bool HeroCastSpell::IsActive(Effect effect) const {
    return this->*PartsOf(effect).active;
}

// Means time left only while IsActive is true; after a full countdown it still gives 1.
int HeroCastSpell::Counter(Effect effect) const {
    return this->*PartsOf(effect).counter;
}

const char* HeroCastSpell::EffectName(Effect effect) {
    return PartsOf(effect).name;
}

} // namespace game
