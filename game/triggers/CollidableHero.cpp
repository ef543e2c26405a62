/*
 * Sorts trigger contacts by the other collider's tag and passes them to virtual hooks that do
 * nothing until overridden. A subclass normally overrides the hooks, since the OnTrigger methods
 * hold the tag tests.
 */
#include "game/triggers/CollidableHero.h"

namespace game {
namespace {
bool Tagged(const engine::Collider& other, const char* tag) {
    return other.gameObject().CompareTag(tag);
}
} // namespace

void CollidableHero::OnTriggerEnter(engine::Collider& other) {
    if (Tagged(other, "Hero")) TriggerEnter(other);
}
void CollidableHero::OnTriggerExit(engine::Collider& other) {
    if (Tagged(other, "Hero")) TriggerExit(other);
}
void CollidableHero::OnTriggerStay(engine::Collider& other) {
    if (Tagged(other, "Hero")) TriggerStay(other);
}

void CollidableHeroAndEnemy::OnTriggerEnter(engine::Collider& other) {
    // The base call handles the hero; without it this class would report enemies only.
    CollidableHero::OnTriggerEnter(other);
    if (Tagged(other, "Enemy")) TriggerEnemyEnter(other);
}
void CollidableHeroAndEnemy::OnTriggerExit(engine::Collider& other) {
    CollidableHero::OnTriggerExit(other);
    if (Tagged(other, "Enemy")) TriggerEnemyExit(other);
}
void CollidableHeroAndEnemy::OnTriggerStay(engine::Collider& other) {
    CollidableHero::OnTriggerStay(other);
    if (Tagged(other, "Enemy")) TriggerEnemyStay(other);
}

} // namespace game
