#pragma once
// The weapon hand: a press on its control (or its key) swings what the inventory's weapon slot
// holds, or bare hands. A swing whose ray finds an enemy first hurts every enemy in the hit sphere
// in front of the hero; one that finds a web cuts it; one that finds a wall rings or thuds. A bow
// or crossbow shoots its shot as well. Then the control cools down.

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Provider.h"
#include "engine/data/FieldTable.h"
#include "engine/ui/Image.h"

#include <string>

namespace game {

class InventoryItem;
class InventorySlot;

class HeroWeaponSlot : public engine::Component {
public:
    static constexpr float kReach = 4;

    static inline engine::Ref<HeroWeaponSlot> Instance;
    // How long the hands take to recover, as a factor: the spell book's rage answers 0.5 while it
    // runs; 1 unanswered.
    static inline engine::Provider<float> rageValue;

    engine::Ref<engine::Animator> SwordAnim;
    engine::Ref<engine::GameObject> attackPoint;
    float attackRange = 1;
    int Damage = 1; // the inventory's weapon damage, taken at every swing
    engine::Ref<engine::GameObject> projectilePoint;
    engine::Ref<InventorySlot> WeaponSlot;
    engine::Ref<engine::Image> imageCoolDown;
    bool isCoolDown = false;
    float bareHand = 0.5f;
    // The key that stands in for a press on the control with the primary button held.
    std::string attackKey = "1";

    static void DeclareFields(engine::FieldTable<HeroWeaponSlot>& table);

    // Bound to the weapon control; acts only while the primary button is held.
    void Attack();
    void Swosh();
    engine::Sequence HeroAreaAttack();
    engine::Sequence ImageCoolDown();

    void Awake() override;
    void Update() override;

private:
    void AttackHeld(bool buttonHeld);
    InventoryItem* EquippedItem() const;
    void HitEnemiesInReach(const InventoryItem* item);
    // False when the weapon's shot template has no shot in it: the swing then ends uncooled.
    bool Shoot(const InventoryItem& item);
};

} // namespace game
