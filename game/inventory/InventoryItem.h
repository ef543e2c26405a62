#pragma once
// An item's icon in the inventory: what the item is (its ID, kind and stats), where it may be
// equipped and where it lies now, and the templates of its world object and of the shot a ranged
// weapon or staff makes. Icon templates are made from the item table (ItemTable.h), one per ID.
// The player drags the icon between slots and onto the drop area, points at it to read its
// description in the inventory log, and clicks it to use the item.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

class InventoryItem : public engine::Component,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler,
                      public engine::IPointerClickHandler {
public:
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> originalSlot; // the slot the icon lay in when a drag began

    bool inArmorSlot = false;
    bool inWeaponSlot = false;
    bool inMagicSlot = false;
    bool inHelmetSlot = false;
    bool inLegSlot = false;
    bool inFeetSlot = false;

    std::string worldItem;  // template made when the item is dropped into the dungeon
    std::string Projectile; // template of a ranged weapon's or a staff's shot
    int equipType = 0;
    std::string itemName = "NoName";
    std::string itemDescription = "NoDescription";
    int Health = 0;
    int Mana = 0;
    int Armor = 0;
    int Damage = 0;
    int Strength = 0;
    int Luck = 0;
    int manaCost = 0;
    int itemID = 0;
    bool noSwordEffect = false;
    bool areaSpell = false;
    float coolDownTimer = 0;
    bool Stackable = false;
    bool projectileWeapon = false;
    engine::Ref<engine::Text> Amount; // the stack amount label

    static void DeclareFields(engine::FieldTable<InventoryItem>& table);

    // The inventory log line shown while the pointer rests on the icon: the name, the description,
    // and on a second line the stats that are above zero, each with its colour.
    std::string LogDescription() const;

    void Awake() override;

    void OnBeginDrag(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;
    void OnPointerEnter(engine::PointerEventData& event) override;
    void OnPointerExit(engine::PointerEventData& event) override;
    void OnPointerClick(engine::PointerEventData& event) override;
    // Puts the icon under `parent`, centred in it.
    void LieIn(engine::GameObject& parent);
    // What a click on the icon does: uses the item with the amounts its kind gives.
    void Use();

private:
    bool dragging_ = false;
    engine::Vector3 scaleBeforeDrag_{1, 1, 1};
};

} // namespace game
