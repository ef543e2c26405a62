#pragma once
// The Dungeon without its levels, started, with traps placed on open ground: the real hero (his
// health raised so that no test ends in his death), his camera, inventory, message line and
// fader, and enemies made on the spot, each a tagged collider with an EnemyAI at 50 of 100 that
// never wakes nor strikes (a target only), standing half a unit east of the point it is given so
// that the hero on that point does not land on it.

#include "engine/core/World.h"
#include "game/condition/HealthSystem.h"
#include "game/enemies/EnemyAI.h"
#include "game/flow/GameManager.h"
#include "game/inventory/InventoryManager.h"
#include "tests/game/support/GameWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

class TrapWorld : public ::testing::Test {
public:
    static constexpr float kHeroHealth = 200;
    static constexpr int kEnemyHealth = 50;

protected:
    // One cell of open ground, where no level would reach either.
    static inline const engine::Vector3 kSpot{1000, 0, 1000};
    static inline const engine::Vector3 kAway{1000, 0, 1016}; // four cells north of it
    static inline const engine::Vector3 kBeside{0.5f, 0, 0};

    void SetUp() override {
        world.content().AddTemplate("TestEnemy", R"({"name": "Enemy", "tag": "Enemy", "components": [
            {"type": "BoxCollider", "size": [2, 2, 2]}, {"type": "Rigidbody", "isKinematic": true},
            {"type": "EnemyAI", "awakeDistance": -1, "areaAttackDistance": -1}]})");
        world.content().AddTemplate("TestCrate", R"({"name": "Crate", "components": [
            {"type": "BoxCollider", "size": [2, 2, 2]}, {"type": "Rigidbody", "isKinematic": true}]})");
        world.UseDungeonOf({});
        ASSERT_TRUE(world->LoadSceneNow("Dungeon"));
        world.Frames(1);
        hero = world->FindWithTag("Hero");
        ASSERT_NE(hero, nullptr);
        Health().Regenerate = false;
        Health().maxHitPoint = Health().hitPoint = kHeroHealth;
    }

    // An instance of a trap template at `at`, and its component of type T (on it or below it).
    template <class T> T& Place(const std::string& templateName, const engine::Vector3& at = kSpot) {
        engine::GameObject* placed = world->Instantiate(templateName, at, engine::Identity());
        EXPECT_NE(placed, nullptr) << templateName;
        T* component = placed->GetComponentInChildren<T>(true);
        EXPECT_NE(component, nullptr) << templateName;
        return *component;
    }
    game::EnemyAI& Enemy(const engine::Vector3& at, bool fire = false, bool air = false, bool IQ = false) {
        engine::GameObject* object = world->Instantiate("TestEnemy", at + kBeside, engine::Identity());
        auto& enemy = *object->GetComponent<game::EnemyAI>();
        enemy.fire = fire, enemy.air = air, enemy.IQ = IQ;
        enemy.currentHealth = kEnemyHealth;
        return enemy;
    }
    // Puts the hero (or any object) at a point; the next fixed steps find what it entered or left.
    void MoveTo(engine::GameObject& object, const engine::Vector3& at) {
        object.transform().SetPosition(at);
        world.Frames(2);
    }
    void HeroTo(const engine::Vector3& at) { MoveTo(*hero, at); }

    game::HealthSystem& Health() { return *game::HealthSystem::Instance; }
    float Lost() { return kHeroHealth - Health().hitPoint; }
    game::GameManager& Manager() { return *game::GameManager::Instance; }
    game::InventoryManager& Inventory() { return *game::InventoryManager::Instance; }
    int Played(std::string_view sound) const { return world.TimesPlayed(sound); }

    GameWorld world;
    engine::GameObject* hero = nullptr;
};

} // namespace testing_support
