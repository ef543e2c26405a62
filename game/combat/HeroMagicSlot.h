#pragma once
// The magic hand: a press on its control (or its key) casts the spell of the staff in the
// inventory's magic slot, a shot from the projectile point or an area spell from the area point,
// when the hero has the staff's mana; the created spell takes the mana itself. Then the control
// cools down for the staff's time (rage does not shorten it).

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "engine/ui/Image.h"

#include <string>

namespace game {

class InventoryItem;
class InventorySlot;

class HeroMagicSlot : public engine::Component {
public:
    static inline engine::Ref<HeroMagicSlot> Instance;

    engine::Ref<engine::GameObject> projectilePoint;
    engine::Ref<engine::GameObject> areaSpellPoint;
    engine::Ref<InventorySlot> MagicSlot;
    engine::Ref<engine::Image> imageCoolDown;
    bool isCoolDown = false;
    // The key that stands in for a press on the control with the primary button held.
    std::string attackKey = "2";

    static void DeclareFields(engine::FieldTable<HeroMagicSlot>& table);

    // Bound to the magic control; acts only while the primary button is held.
    void Attack();
    engine::Sequence HeroMagicAttack(InventoryItem& staff);
    engine::Sequence ImageCoolDown();

    void Awake() override;
    void Update() override;

private:
    void AttackHeld(bool buttonHeld);
    void Cast(InventoryItem& staff);
};

} // namespace game
