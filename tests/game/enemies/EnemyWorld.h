#pragma once
// A small arena for enemies and the hero's attacks: the hero's condition (ConditionWorld), the
// hero as a tagged box with a body on a cell, and whatever enemies, walls and webs a test places,
// each on a 4-unit cell. Enemies get a body, a collider, a visible part and a saveable identity;
// the few templates they name (a death effect, two loot items, a shot) are added here.

#include "engine/core/World.h"
#include "game/enemies/EnemyAI.h"
#include "tests/game/condition/ConditionWorld.h"

#include <fmt/format.h>
#include <string>

namespace testing_support {

inline std::string Cell(const std::string& name, const std::string& tag, float x, float z) {
    return fmt::format(R"({{"name": "{}", "tag": "{}", "position": [{}, 0, {}],
        "components": [{{"type": "BoxCollider", "size": [4, 4, 4]}}]}})",
                       name, tag, x, z);
}
inline std::string Wall(float x, float z) {
    return Cell(fmt::format("Wall {},{}", x, z), "Wall", x, z);
}

// An enemy on (x, z) facing north; `fields` are more EnemyAI fields, each with a leading comma.
inline std::string Enemy(const std::string& name, float x, float z, const std::string& fields = "") {
    return fmt::format(
        R"({{"name": "{0}", "id": "{0}", "tag": "Enemy", "position": [{1}, 0, {2}], "components": [
        {{"type": "BoxCollider", "size": [2, 2, 2]}}, {{"type": "Rigidbody", "isKinematic": true}},
        {{"type": "SaveableEntity", "m_ID": "enemy-{0}"}},
        {{"type": "Animator", "states": [{{"name": "Idle", "loop": true}}, {{"name": "Move", "loop": true}},
            {{"name": "Attack", "length": 0.5, "next": "Idle"}}], "transitions": [{{"trigger": "Attack", "to": "Attack"}}]}},
        {{"type": "EnemyAI", "EnemyObjects": {{"ref": "{0}-body"}}, "animator": {{"ref": "{0}"}},
          "DieEffect": "TestDieEffect"{3}}}],
        "children": [{{"name": "Body", "id": "{0}-body"}}]}})",
        name, x, z, fields);
}

class EnemyWorld : public ConditionWorld {
public:
    EnemyWorld() {
        content().AddTemplate("TestDieEffect", R"({"name": "Die Effect"})");
        content().AddTemplate("TestLootA", R"({"name": "Loot A"})");
        content().AddTemplate("TestLootB", R"({"name": "Loot B"})");
        world().ReseedDice(7);
    }

    // The hero on (heroX, heroZ) facing north, with `objects` (comma-separated JSON) beside it.
    // `heroChildren` (JSON objects) hang below the hero.
    bool LoadArena(const std::string& objects, float heroX = 0, float heroZ = 0,
                   const std::string& heroChildren = "") {
        const std::string hero = fmt::format(R"({{"name": "Hero", "tag": "Hero", "position": [{}, 0, {}],
            "components": [{{"type": "BoxCollider", "size": [2, 2, 2]}}, {{"type": "Rigidbody", "isKinematic": true}}],
            "children": [{}]}})",
                                             heroX, heroZ, heroChildren);
        return LoadCondition(objects.empty() ? hero : hero + ", " + objects);
    }

    engine::GameObject& Hero() { return *world().FindWithTag("Hero"); }
    game::EnemyAI& EnemyNamed(const std::string& name) {
        return *world().Find(name)->GetComponent<game::EnemyAI>();
    }
    // Objects of that name, with copies named apart after their cells ("Loot B(Clone) 3,1") counted.
    int Count(const std::string& objectName) {
        int count = 0;
        for (const auto& root : world().Roots())
            count +=
                root->IsAlive() && (root->Name() == objectName || root->Name().starts_with(objectName + " "));
        return count;
    }
};

} // namespace testing_support
