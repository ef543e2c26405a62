#pragma once
// A shot of the hero's staff or bow: it takes its mana from the hero when it starts, flies straight
// ahead, and is spent on the first enemy, wall, obstacle or web its trigger touches (anything else
// it passes through). An enemy sharing one of its elements is healed instead of hurt; a web is
// cut. An unspent shot vanishes after its lifetime.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "engine/physics/Rigidbody.h"

#include <string>

namespace game {

class HeroProjectile : public engine::Component {
public:
    static constexpr float kDefaultManaCost = 10;

    float Speed = 10;
    engine::Ref<engine::Rigidbody> rb;
    std::string projectileImpact;
    float TimeToLive = 10;
    float spawnTime = 0;
    int projectileDamage = 20;
    float manaCost = kDefaultManaCost;
    std::string projectileSound;
    std::string impactSound;
    float impactAnimTime = 0.3f;
    bool fire = false, poison = false, air = false;

    static void DeclareFields(engine::FieldTable<HeroProjectile>& table);

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool spent_ = false; // one hit only, even when two things are touched in one step
};

} // namespace game
