/*
 * Casts the spell of the staff in the magic slot. The key and the control both end in AttackHeld,
 * which checks staff, cool-down, button and frozen input in that order, then looks into the
 * staff's template to see which kinds of spell it carries. Cast tests the mana and starts two
 * sequences side by side, one creating the spell and one running the cool-down.
 */
#include "game/combat/HeroMagicSlot.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/audio/AudioManager.h"
#include "game/combat/HandControls.h"
#include "game/flow/GameManager.h"
#include "game/inventory/InventoryItem.h"
#include "game/inventory/InventorySlot.h"
#include "game/messages/HeroText.h"

namespace game {

namespace {

constexpr int kPrimaryButton = 0;

void Fail(const std::string& message) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D("SpellFail");
    if (HeroText::Instance) HeroText::Instance->hero(message, 0.5f);
}

} // namespace

void HeroMagicSlot::DeclareFields(engine::FieldTable<HeroMagicSlot>& table) {
    table.Field("projectilePoint", &HeroMagicSlot::projectilePoint)
        .Field("areaSpellPoint", &HeroMagicSlot::areaSpellPoint)
        .Field("MagicSlot", &HeroMagicSlot::MagicSlot)
        .Field("imageCoolDown", &HeroMagicSlot::imageCoolDown)
        .Field("attackKey", &HeroMagicSlot::attackKey);
}

void HeroMagicSlot::Awake() {
    Instance = this;
}

void HeroMagicSlot::Update() {
    // The key counts as a held button, so it passes the test that a control press must meet.
    if (world().System<engine::Input>().GetKeyDown(attackKey)) AttackHeld(true);
}

void HeroMagicSlot::Attack() {
    AttackHeld(world().System<engine::Input>().GetMouseButton(kPrimaryButton));
}

void HeroMagicSlot::AttackHeld(bool buttonHeld) {
    InventoryItem* staff = MagicSlot && MagicSlot->isFull ? MagicSlot->currentItem.Get() : nullptr;
    // Tested before the cool-down, so an empty hand is reported even while the control is blocked;
    // the refusals below are silent.
    if (!staff || staff->Projectile.empty()) {
        Fail("You need a staff to use magic..");
        return;
    }
    if (isCoolDown || !buttonHeld || GameManager::PlayerInputFrozen())
        return;
    // A template may carry both kinds; each is tested and cast on its own.
    if (TemplateComponent(world().content(), staff->Projectile, "HeroProjectile")) Cast(*staff);
    if (TemplateComponent(world().content(), staff->Projectile, "HeroAreaSpell")) Cast(*staff);
}

void HeroMagicSlot::Cast(InventoryItem& staff) {
    if (!HasManaFor(static_cast<float>(staff.manaCost))) {
        Fail("You need more Mana");
        return;
    }
    // Must be set before ImageCoolDown starts, which reads its duration from here.
    if (GameManager::Instance) GameManager::Instance->coolDownTimerMagicSlot = staff.coolDownTimer;
    StartSequence(HeroMagicAttack(staff));
    StartSequence(ImageCoolDown());
}

engine::Sequence HeroMagicSlot::HeroMagicAttack(InventoryItem& staff) {
    // An unset point falls back to this object's own place and rotation.
    const engine::Ref<engine::GameObject>& point = staff.areaSpell ? areaSpellPoint : projectilePoint;
    const engine::Transform& from = point ? point->transform() : transform();
    if (!world().Instantiate(staff.Projectile, from.Position(), from.Rotation())) {
        if (HeroText::Instance) HeroText::Instance->hero("Unknown spelltype", 0.5f);
    }
    co_await engine::NextFrame();
}

engine::Sequence HeroMagicSlot::ImageCoolDown() {
    // The duration is read anew while the fill runs, so a change to the GameManager's value takes
    // effect midway; the value taken here serves only if the GameManager is gone by then.
    const float fallback = GameManager::Instance ? GameManager::Instance->coolDownTimerMagicSlot : 0;
    return CoolDownFill(Time(), isCoolDown, imageCoolDown, [fallback] {
        return GameManager::Instance ? GameManager::Instance->coolDownTimerMagicSlot : fallback;
    });
}

} // namespace game
