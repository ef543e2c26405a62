#pragma once
// The spell slot: the spell chosen in the book, cast from the third HUD control (or the key 3)
// with its cool-down and radial fill, and the five timed effects on the hero (haste, rage,
// immortality, invisibility, magic footprints) with their status texts. Potions start the same
// effects. Other parts read HasteValue, RageValue and the active flags; this one answers the
// movement's haste, the enemies' invisibility, the footprints and the health's immortality.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/save/ISaveable.h"

#include <string>
#include <vector>

namespace game {

class HeroCastSpell : public engine::Component, public ISaveable {
public:
    // During a countdown the counters hold the seconds left.
    struct SpellData {
        int Spell = 0;
        bool HasteActive = false;
        int HasteCounter = 0;
        bool RageActive = false;
        int RageCounter = 0;
        bool ImortalActive = false;
        int ImortalCounter = 0;
        bool InvisibleActive = false;
        int InvisibleCounter = 0;
        bool MagicFootPrintActive = false;
        int MagicFootPrintCounter = 0;
    };

    enum class Effect { Haste, Rage, Imortal, Invisible, MagicFootPrint };

    static constexpr float kHasteValue = 1.3f;
    static constexpr float kRageValue = 0.5f;
    static constexpr float kRaisedSpellHeight = 2.1f;
    static constexpr float kHealingSpell = 10;

    static inline engine::Ref<HeroCastSpell> Instance;

    engine::Ref<engine::Image> image;
    std::vector<std::string> SpellSprite; // by spell number; 0 is the empty slot
    int Spell = 0;
    engine::Ref<engine::GameObject> projectilePoint;
    engine::Ref<engine::GameObject> areaSpellPoint;
    engine::Ref<engine::Image> imageCoolDown;
    bool isCoolDown = false;
    float HasteValue = 1;
    float RageValue = 1;
    std::string fireSpell1, fireSpell3, fireSpell4, fireSpell5;
    std::string waterSpell2, waterSpell3, waterSpell4;
    std::string earthSpell2, earthSpell3, earthSpell4, earthSpell5;
    std::string airSpell3, airSpell4, airSpell5;
    engine::Ref<engine::Text> spellText1, spellText2, spellText3, spellText4, spellText5;
    bool HasteActive = false;
    int HasteCounter = 0;
    bool RageActive = false;
    int RageCounter = 0;
    bool ImortalActive = false;
    int ImortalCounter = 0;
    bool InvisibleActive = false;
    int InvisibleCounter = 0;
    bool MagicFootPrintActive = false;
    int MagicFootPrintCounter = 0;

    static void DeclareFields(engine::FieldTable<HeroCastSpell>& table);
    static void BindSaveFields(SaveBinding<HeroCastSpell, SpellData>& bind);

    // Chooses spell `Sprite` and shows its picture on the spell slot.
    void ChangeActionSprite(int Sprite);
    void CastSpell();
    void HeroProjectileAttack(const std::string& spellTemplate, float coolDownTimer);
    void HeroAreaAttack(const std::string& spellTemplate, float coolDownTimer, bool Higher);
    void HeroSelfMagic(int spellNumber, float coolDownTimer, int manaCost);

    void Haste(int counter);
    void Rage(int counter);
    void Imortal(int counter);
    void Invisible(int counter);
    engine::Sequence StartHaste(int counter);
    engine::Sequence StartRage(int counter);
    engine::Sequence StartImortal(int counter);
    engine::Sequence StartInvisible(int counter);
    engine::Sequence StartMagicFootPrint(int counter);
    engine::Sequence ImageCoolDown();

    // The template of a projectile or area spell, or null for a self spell or another number.
    const std::string* SpellTemplate(int number) const;
    // The mana that a spell template's object will take (its HeroProjectile's or HeroAreaSpell's
    // manaCost, or that component's default when the template leaves it out).
    float TemplateManaCost(const std::string& templateName, const char* componentType, float fallback) const;
    bool IsActive(Effect effect) const;
    int Counter(Effect effect) const;
    static const char* EffectName(Effect effect);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool CanCast() const;
    bool HasMana(float cost) const;
    void RefuseForMana();
    engine::Sequence Countdown(Effect effect, int counter);
    // The key stands in for the held primary button while it casts.
    bool castByKey_ = false;
};

} // namespace game
