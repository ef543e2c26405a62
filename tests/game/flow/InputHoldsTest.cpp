// Whoever stops the hero holds his input until it lets go itself: a page opened and closed
// meanwhile (or one that was open and closes) never frees a hero that a trap, a fall, a story
// scene, the pause menu or his death still holds. Played in the shipped Dungeon.

#include "engine/core/Holds.h"
#include "engine/physics/Collider.h"
#include "game/condition/HealthSystem.h"
#include "game/flow/GameManager.h"
#include "game/flow/InGameMenu.h"
#include "game/flow/SlideUI.h"
#include "game/hero/GridCrawlerController.h"
#include "game/story/Wizard.h"
#include "game/traps/HatchHoleTrap.h"
#include "game/traps/PressurePlate.h"
#include "tests/game/support/GameWorld.h"

#include <functional>
#include <gtest/gtest.h>

using namespace engine;
using game::GameManager;
using testing_support::GameWorld;

namespace {

Collider& HeroCollider() {
    return *game::GridCrawlerController::Instance->gameObject().GetComponentInChildren<Collider>();
}

struct HoldCase {
    const char* holder;
    bool mapOpenBefore;                   // a page is open when the hold begins and closes during it
    std::function<void(GameWorld&)> take; // begins the hold
    double lasts;                         // seconds of game time until the holder lets go
    bool freeAfter;                       // death's hold outlasts the Dungeon
};

const HoldCase kHolders[] = {
    {"a pressure plate's jolt", false,
     [](GameWorld& world) { world->FindObjectOfType<game::PressurePlate>()->TriggerEnter(HeroCollider()); }, 0.5,
     true},
    {"a pit's fall", false,
     [](GameWorld& world) {
         GameManager::Instance->godMode = true; // the landing hurts, and must not kill
         world->FindObjectOfType<game::HatchHoleTrap>()->TriggerEnter(HeroCollider());
     },
     3,
     true},
    {"the wizard's scene", true,
     [](GameWorld& world) {
         game::Wizard* wizard = world->FindObjectOfType<game::Wizard>();
         wizard->Activated = false;
         wizard->TriggerEnter(HeroCollider());
         world.Frames(2);
     },
     30, true},
    {"the pause menu", false, [](GameWorld&) { game::InGameMenu::Instance->ShowMenu(); }, 0, true},
    {"the hero's death", true,
     [](GameWorld& world) {
         game::HealthSystem::Instance->TakeDamage(1000);
         world.Seconds(0.15); // the hurt flash comes first
     },
     0, false},
};

TEST(InputHoldsTest, APageOpenedAndClosedDuringAnotherHoldLeavesTheHeroHeld) {
    for (const HoldCase& c : kHolders) {
        SCOPED_TRACE(c.holder);
        GameWorld world;
        world.UseDungeonOf({"forest", "gallery_traps"}); // the wizard's glade; a plate and a pit
        ASSERT_TRUE(world->LoadSceneNow("Dungeon"));
        world.Frames(2);
        game::SlideUI& pages = *game::SlideUI::Instance;
        if (c.mapOpenBefore) pages.OpenMap();
        c.take(world);
        world.Frames(1);
        ASSERT_TRUE(GameManager::PlayerInputFrozen());

        if (c.mapOpenBefore) pages.OpenMap();
        world.Frames(1);
        for (void (game::SlideUI::*page)() : {&game::SlideUI::OpenMap, &game::SlideUI::OpenInventory,
                                              &game::SlideUI::OpenSpellBook}) {
            (pages.*page)();
            world.Frames(1);
            (pages.*page)();
            world.Frames(1);
            EXPECT_TRUE(GameManager::PlayerInputFrozen());
        }

        if (game::InGameMenu::Instance->IsOpen()) game::InGameMenu::Instance->ResumeGame();
        world.Seconds(c.lasts);
        EXPECT_EQ(GameManager::PlayerInputFrozen(), !c.freeAfter);
    }
}

} // namespace
