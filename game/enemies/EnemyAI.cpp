#include "game/enemies/EnemyAI.h"

#include <algorithm>

namespace game {

void EnemyAI::Awake() {
    currentHealth = maxHealth;
}

void EnemyAI::TakeDamage(int damage) {
    if (enemyDead) return;
    currentHealth -= damage;
    if (currentHealth <= 0) enemyDead = true;
}

void EnemyAI::HealEnemy(int health) {
    if (enemyDead) return;
    currentHealth = std::min(maxHealth, currentHealth + health);
}

} // namespace game
