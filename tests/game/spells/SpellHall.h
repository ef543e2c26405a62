#pragma once
// The Dungeon of the spell gallery alone, with the hero in its hall: cell 2,2 facing east, a training dummy
// (an enemy) on the next cell, the spell book owned and mana to spare. Helpers learn scrolls
// through the inventory, choose spells and press the spell slot's key.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/condition/HealthSystem.h"
#include "game/enemies/EnemyAI.h"
#include "game/hero/GridCrawlerController.h"
#include "game/inventory/InventoryItem.h"
#include "game/inventory/InventoryLogText.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventorySlot.h"
#include "game/messages/HeroText.h"
#include "game/save/SaveLoadSystem.h"
#include "game/spells/HeroCastSpell.h"
#include "game/spells/MagicSpellBook.h"
#include "tests/game/support/GameWorld.h"

#include <gtest/gtest.h>

namespace testing_support {

// Cell c, r of the spell gallery (5 rows) at world x, z.
inline engine::Vector3 HallCell(int column, int row) {
    return {-344 + 4.0f * static_cast<float>(column), 0, -300 + 4.0f * static_cast<float>(4 - row)};
}

class SpellHall : public GameWorld {
public:
    explicit SpellHall(bool withBook = true) {
        UseDungeonOf({"gallerySpells"});
        EXPECT_TRUE(world().LoadSceneNow("Dungeon"));
        Frames(2);
        Stand(HallCell(2, 2), 90);
        if (withBook) Book().SpellBook = true;
        SetMana(100);
    }

    game::HeroCastSpell& Cast() { return *game::HeroCastSpell::Instance; }
    game::MagicSpellBook& Book() { return *game::MagicSpellBook::Instance; }
    game::HealthSystem& Health() { return *game::HealthSystem::Instance; }
    game::InventoryManager& Inventory() { return *game::InventoryManager::Instance; }
    engine::GameObject& Hero() { return game::GridCrawlerController::Instance->gameObject(); }

    void Stand(const engine::Vector3& cell, float heading) {
        game::GridCrawlerController::Instance->TeleportTo(cell, heading);
        Frames(2);
    }
    void SetMana(float mana) {
        Health().maxManaPoint = std::max(mana, 20.0f);
        Health().manaPoint = mana;
    }
    // Picks up the scroll and clicks its icon, as the inventory page does.
    void Read(int scrollItemID) {
        ASSERT_TRUE(Inventory().PickupItem(scrollItemID));
        game::InventoryItem* icon = IconOf(scrollItemID);
        ASSERT_NE(icon, nullptr);
        Inventory().UseItem(*icon, 0, 0);
        Frames(1);
    }
    game::InventoryItem* IconOf(int itemID) {
        for (const auto& slot : Inventory().inventorySlots)
            if (slot && slot->isFull && slot->currentItem && slot->currentItem->itemID == itemID)
                return slot->currentItem.Get();
        return nullptr;
    }
    // Chooses the spell and presses the spell slot's key for one frame.
    void CastSpell(int number) {
        Cast().ChangeActionSprite(number);
        PressCastKey();
    }
    void PressCastKey() {
        Input().PressKey("3");
        Frames(1);
        Input().ReleaseKey("3");
        Frames(1);
    }
    // How often exactly this sound played (the spells' own sounds share the cast's prefix).
    int TimesPlayedExactly(std::string_view clip) {
        int count = 0;
        for (const engine::PlayedVoice& voice : Sounds().Log())
            count += voice.clip == clip && !voice.stoppedBeforeAudible;
        return count;
    }
    std::string Message() { return game::HeroText::Instance->heroText->text; }
    std::string Log() {
        const engine::Text* text = game::InventoryLogText::Instance->popupText.Get();
        return text ? text->text : std::string();
    }
    engine::GameObject* Spawned(const std::string& templateName) {
        return world().Find(templateName + "(Clone)");
    }
    game::EnemyAI* EnemyNear(const engine::Vector3& place) {
        game::EnemyAI* best = nullptr;
        for (game::EnemyAI* enemy : world().FindObjectsOfType<game::EnemyAI>())
            if (!best || glm::distance(enemy->transform().Position(), place) <
                             glm::distance(best->transform().Position(), place))
                best = enemy;
        return best;
    }
    void SaveAndLoad() {
        game::SaveLoadSystem::SaveNew(world());
        ASSERT_TRUE(world().LoadSceneNow("Dungeon"));
        game::SaveLoadSystem::Load(world());
        Sounds().Clear();
        Frames(1);
    }
};

} // namespace testing_support
