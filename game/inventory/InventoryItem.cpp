/*
 * Handles the pointer on an inventory icon: dragging, resting on it and clicking. A drag runs from
 * OnBeginDrag, which notes the slot and the scale, through OnDrag, which moves the icon into the
 * manager's draggables layer, to OnEndDrag, which sends it back if it still lies in that layer.
 * Whoever accepts the icon must therefore give it another parent. Resting the pointer writes the
 * description to the inventory log, and a click passes the item's amounts to
 * InventoryManager::UseItem.
 */
#include "game/inventory/InventoryItem.h"

#include "engine/data/ValueText.h"
#include "engine/ui/Canvas.h"
#include "game/inventory/InventoryLogText.h"
#include "game/inventory/InventoryManager.h"

#include <fmt/format.h>

namespace game {

// The drag state, dragging_ and scaleBeforeDrag_, stays out of the table because it only has
// meaning between the start and the end of a drag.
void InventoryItem::DeclareFields(engine::FieldTable<InventoryItem>& table) {
    table.Field("rectTransform", &InventoryItem::rectTransform)
        .Field("canvasGroup", &InventoryItem::canvasGroup)
        .Field("originalSlot", &InventoryItem::originalSlot)
        .Field("inArmorSlot", &InventoryItem::inArmorSlot)
        .Field("inWeaponSlot", &InventoryItem::inWeaponSlot)
        .Field("inMagicSlot", &InventoryItem::inMagicSlot)
        .Field("inHelmetSlot", &InventoryItem::inHelmetSlot)
        .Field("inLegSlot", &InventoryItem::inLegSlot)
        .Field("inFeetSlot", &InventoryItem::inFeetSlot)
        .Field("worldItem", &InventoryItem::worldItem)
        .Field("Projectile", &InventoryItem::Projectile)
        .Field("equipType", &InventoryItem::equipType)
        .Field("itemName", &InventoryItem::itemName)
        .Field("itemDescription", &InventoryItem::itemDescription)
        .Field("Health", &InventoryItem::Health)
        .Field("Mana", &InventoryItem::Mana)
        .Field("Armor", &InventoryItem::Armor)
        .Field("Damage", &InventoryItem::Damage)
        .Field("Strength", &InventoryItem::Strength)
        .Field("Luck", &InventoryItem::Luck)
        .Field("manaCost", &InventoryItem::manaCost)
        .Field("itemID", &InventoryItem::itemID)
        .Field("noSwordEffect", &InventoryItem::noSwordEffect)
        .Field("areaSpell", &InventoryItem::areaSpell)
        .Field("coolDownTimer", &InventoryItem::coolDownTimer)
        .Field("Stackable", &InventoryItem::Stackable)
        .Field("projectileWeapon", &InventoryItem::projectileWeapon)
        .Field("Amount", &InventoryItem::Amount);
}

void InventoryItem::Awake() {
    if (!rectTransform) rectTransform = GetComponent<engine::RectTransform>();
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
}

// An item with Health 5 and no other stat gives its name and description, a line break and a
// coloured "Health" followed by "+5".
std::string InventoryItem::LogDescription() const {
    std::string text = itemName;
    if (!itemDescription.empty()) text += " - " + itemDescription;
    // Strength and Luck take no part, so an item with only those keeps a single line.
    const bool anyStat =
        Health > 0 || Mana > 0 || Armor > 0 || Damage > 0 || manaCost > 0 || coolDownTimer > 0;
    if (!anyStat) return text;
    text += "\n";
    if (Health > 0) text += fmt::format("<color=#02C300FF>Health</color> +{} ", Health);
    if (Mana > 0) text += fmt::format("<color=#00ADf1FF>Mana</color> +{} ", Mana);
    if (Armor > 0) text += fmt::format("<color=#02C300FF>Armor</color> +{} ", Armor);
    if (Damage > 0) text += fmt::format("<color=#FF2E0DFF>Damage</color> +{} ", Damage);
    if (manaCost > 0) text += fmt::format("<color=#00ADf1FF>Mana cost</color> {} ", manaCost);
    if (coolDownTimer > 0)
        text += fmt::format("<color=orange>Cool Down</color> {}s ", engine::ToText(coolDownTimer));
    return text;
}

namespace {

// A dragged icon grows by this much on each axis, and shrinks back when it is let go.
constexpr float kDragGrowth = 0.3f;

void WriteLog(const std::string& text) {
    if (InventoryLogText::Instance) InventoryLogText::Instance->Popup(text);
}

} // namespace

void InventoryItem::OnBeginDrag(engine::PointerEventData&) {
    dragging_ = true;
    // With raycasts off the pointer reaches the slot or drop area under the icon instead of the
    // icon itself.
    if (canvasGroup) canvasGroup->blocksRaycasts = false;
    scaleBeforeDrag_ = transform().LocalScale();
    transform().SetLocalScale(scaleBeforeDrag_ + engine::Vector3{kDragGrowth, kDragGrowth, kDragGrowth});
    // Must be read here, since the first OnDrag changes the parent.
    originalSlot = gameObject().Parent();
}

void InventoryItem::OnDrag(engine::PointerEventData& event) {
    const InventoryManager* inventory = InventoryManager::Instance.Get();
    if (!rectTransform) return;
    // The pointer moves in screen pixels but the anchored position is in canvas units: at a scale
    // factor of 2, a move of 10 pixels shifts the icon by 5. Without a canvas the scale counts as
    // 1.
    const float scale =
        inventory && inventory->interfaceCanvas ? inventory->interfaceCanvas->ScaleFactor() : 1.f;
    // Only the first drag event changes the parent; later ones find the icon already in the layer.
    if (inventory && inventory->draggables && gameObject().Parent() != inventory->draggables.Get())
        rectTransform->SetParent(inventory->draggables.Get(), true);
    rectTransform->SetAnchoredPosition(rectTransform->AnchoredPosition() + event.delta / scale);
}

void InventoryItem::OnEndDrag(engine::PointerEventData&) {
    dragging_ = false;
    if (canvasGroup) canvasGroup->blocksRaycasts = true;
    transform().SetLocalScale(scaleBeforeDrag_); // the growth undone, with no rounding left over
    const InventoryManager* inventory = InventoryManager::Instance.Get();
    // No slot took the icon: it goes back where it lay.
    if (inventory && inventory->draggables && gameObject().Parent() == inventory->draggables.Get() &&
        originalSlot)
        LieIn(*originalSlot);
}

// An icon without a RectTransform only changes its parent and isn't centred.
void InventoryItem::LieIn(engine::GameObject& parent) {
    if (!rectTransform) return gameObject().SetParent(&parent, false);
    rectTransform->SetParent(&parent, false);
    rectTransform->SetAnchoredPosition({0, 0});
}

void InventoryItem::OnPointerEnter(engine::PointerEventData&) {
    WriteLog(LogDescription());
}

void InventoryItem::OnPointerExit(engine::PointerEventData&) {
    // The empty text cuts the description short instead of leaving it up for the rest of its time.
    WriteLog("");
}

void InventoryItem::OnPointerClick(engine::PointerEventData&) {
    // A click that arrives during a drag must not use the item.
    if (!dragging_) Use();
}

// Chooses by equipType which stats are passed on. Type 6 with Health 20 and Mana 10 calls UseItem
// with 20 and 10, type 4 with the same stats passes 20 and 0. Types not listed here never reach
// the manager.
void InventoryItem::Use() {
    InventoryManager* inventory = InventoryManager::Instance.Get();
    if (!inventory) return;
    switch (equipType) {
    case 0:
    case 4:
        inventory->UseItem(*this, Health, 0);
        break;
    case 3:
    case 5:
        inventory->UseItem(*this, Mana, 0);
        break;
    case 6:
        inventory->UseItem(*this, Health, Mana);
        break;
    case 10:
        inventory->UseItem(*this, 0, 0);
        break;
    default:
        break;
    }
}

} // namespace game
