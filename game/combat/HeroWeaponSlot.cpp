/*
 * Turns a press on the weapon control, or its key, into one swing. Both ways in meet in
 * AttackHeld, which drops the press during a cooldown, while input is frozen or without the
 * button, and otherwise starts HeroAreaAttack. That sequence refreshes the damage, lets one ray
 * decide what the swing meets, shoots if the item names a projectile, and last starts the
 * cooldown. The cooldown's length travels through GameManager, so it has to be stored there before
 * ImageCoolDown asks for it.
 */
#include "game/combat/HeroWeaponSlot.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/audio/AudioManager.h"
#include "game/combat/DamageSpread.h"
#include "game/combat/HandControls.h"
#include "game/combat/HeroProjectile.h"
#include "game/condition/HealthSystem.h"
#include "game/enemies/EnemyAI.h"
#include "game/flow/GameManager.h"
#include "game/inventory/InventoryItem.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventorySlot.h"
#include "game/messages/HeroText.h"
#include "game/spells/HeroCastSpell.h"
#include "game/world/Web.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

constexpr int kPrimaryButton = 0;

void PlaySound(std::string_view name) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D(name);
}

bool InputFrozen() {
    return GameManager::PlayerInputFrozen();
}

} // namespace

// isCoolDown is left out of the table because it is run-time state, not a setting.
void HeroWeaponSlot::DeclareFields(engine::FieldTable<HeroWeaponSlot>& table) {
    table.Field("SwordAnim", &HeroWeaponSlot::SwordAnim)
        .Field("attackPoint", &HeroWeaponSlot::attackPoint)
        .Field("attackRange", &HeroWeaponSlot::attackRange)
        .Field("Damage", &HeroWeaponSlot::Damage)
        .Field("projectilePoint", &HeroWeaponSlot::projectilePoint)
        .Field("WeaponSlot", &HeroWeaponSlot::WeaponSlot)
        .Field("imageCoolDown", &HeroWeaponSlot::imageCoolDown)
        .Field("bareHand", &HeroWeaponSlot::bareHand)
        .Field("attackKey", &HeroWeaponSlot::attackKey);
}

void HeroWeaponSlot::Awake() {
    Instance = this;
}

void HeroWeaponSlot::Update() {
    if (world().System<engine::Input>().GetKeyDown(attackKey)) AttackHeld(true);
}

void HeroWeaponSlot::Attack() {
    AttackHeld(world().System<engine::Input>().GetMouseButton(kPrimaryButton));
}

void HeroWeaponSlot::AttackHeld(bool buttonHeld) {
    if (isCoolDown || !buttonHeld || InputFrozen()) return;
    const InventoryItem* item = EquippedItem();
    // Bare hands swing with the effect too; only an item marked noSwordEffect goes without it.
    if (!item || !item->noSwordEffect) Swosh();
    StartSequence(HeroAreaAttack());
}

void HeroWeaponSlot::Swosh() {
    if (SwordAnim) SwordAnim->SetTrigger("Swosh");
    PlaySound("Sword");
}

InventoryItem* HeroWeaponSlot::EquippedItem() const {
    // Null stands for bare hands, whether the slot is missing, empty or its item is gone.
    return WeaponSlot && WeaponSlot->isFull ? WeaponSlot->currentItem.Get() : nullptr;
}

engine::Sequence HeroWeaponSlot::HeroAreaAttack() {
    const InventoryItem* item = EquippedItem();
    // Overwrites whatever was set on the component; that value counts only when there is no
    // InventoryManager.
    if (InventoryManager::Instance) Damage = InventoryManager::Instance->weaponDamage;

    engine::RaycastHit hit;
    // The direction is snapped to an axis, so a hero caught in mid-turn still strikes along the
    // grid. The ray only settles the kind of target; who gets hurt is decided by the sphere in
    // HitEnemiesInReach.
    if (world().System<engine::Physics>().Raycast(transform().Position(),
                                                  engine::SnapToAxis(transform().Forward()), kReach, hit,
                                                  engine::kDefaultRaycastLayers)) {
        const std::string& tag = hit.Tag();
        if (tag == "Enemy")
            HitEnemiesInReach(item);
        else if (tag == "Web")
            CutWeb(*hit.object);
        else if (tag == "Wall" || tag == "Obsticle")
            PlaySound(item ? "SwordOnWall" : "SwordOnPillow");
    }
    // A shot refused for lack of mana also returns true, so that swing still goes on to the
    // cooldown.
    if (item && !item->Projectile.empty() && !Shoot(*item)) co_return;

    // The spell slot's rage halves the recovery while it runs.
    const float rage = HeroCastSpell::Instance ? HeroCastSpell::Instance->RageValue : 1;
    // A coolDownTimer of 2 under a rage of 0.5 gives a length of 1; bare hands at 0.5 give 0.25.
    const float length = (item ? item->coolDownTimer : bareHand) * rage;
    if (GameManager::Instance) GameManager::Instance->coolDownTimerWeaponSlot = length;
    StartSequence(ImageCoolDown());
    co_await engine::NextFrame();
}

void HeroWeaponSlot::HitEnemiesInReach(const InventoryItem* item) {
    if (item && item->projectileWeapon) return; // a bow's swing does no harm
    const engine::Vector3 centre = attackPoint ? attackPoint->transform().Position() : transform().Position();
    const int strength = HealthSystem::Instance ? HealthSystem::Instance->strengthTotal : 0;
    // Held as Refs and tested again before each hit, because TakeDamage runs between the passes
    // and may change what is still there.
    std::vector<engine::Ref<engine::Collider>> inReach;
    for (engine::Collider* collider : world().System<engine::Physics>().OverlapSphere(centre, attackRange))
        inReach.emplace_back(collider);
    // Every enemy in the sphere is hurt, not only the one the ray found; one killed on the way is
    // parked, and the dead take no more.
    for (const engine::Ref<engine::Collider>& collider : inReach) {
        if (!collider || !collider->gameObject().CompareTag("Enemy")) continue;
        // The collider may sit on a child of the enemy, so the search goes upwards. Strength is
        // added after the spread and is not varied by the dice: a spread result of 5 with strength
        // 3 deals 8.
        if (EnemyAI* enemy = collider->gameObject().GetComponentInParent<EnemyAI>())
            enemy->TakeDamage(SpreadDamage(Dice(), Damage) + strength);
    }
}

bool HeroWeaponSlot::Shoot(const InventoryItem& item) {
    const nlohmann::json* shot = TemplateComponent(world().content(), item.Projectile, "HeroProjectile");
    if (!shot) return false;
    // A template without its own manaCost falls back to the same default that the projectile's
    // field has.
    const float shotMana = shot->value("manaCost", HeroProjectile::kDefaultManaCost);
    // A shot that costs nothing skips the mana test. No mana is taken here, since the projectile
    // does that itself when it starts.
    if (shotMana <= 0 || HasManaFor(static_cast<float>(item.manaCost))) {
        const engine::Transform& from = projectilePoint ? projectilePoint->transform() : transform();
        world().Instantiate(item.Projectile, from.Position(), from.Rotation());
    } else {
        PlaySound("SpellFail");
        if (HeroText::Instance) HeroText::Instance->hero("You need more Mana", 0.5f);
    }
    return true;
}

engine::Sequence HeroWeaponSlot::ImageCoolDown() {
    // The length is fetched through the callback, not passed as a number, so it is whatever
    // GameManager holds when the callback runs. bareHand is captured by value as the fallback.
    return CoolDownFill(Time(), isCoolDown, imageCoolDown, [fallback = bareHand] {
        return GameManager::Instance ? GameManager::Instance->coolDownTimerWeaponSlot : fallback;
    });
}

} // namespace game
