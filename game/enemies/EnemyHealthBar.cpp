/*
 * Looks up the bar's renderer and its enemy once at start, then each frame follows the enemy's own
 * flag for showing the bar and renews the fill while it shows.
 */
#include "game/enemies/EnemyHealthBar.h"

#include "game/enemies/EnemyAI.h"

namespace game {

void EnemyHealthBar::Start() {
    meshRenderer = GetComponent<engine::MeshRenderer>();
    enemyAI = gameObject().GetComponentInParent<EnemyAI>();
    ShowFill();
}

void EnemyHealthBar::ShowFill() {
    // A maximum of zero has no fraction to show; 25 of 100 gives a fill of 0.25.
    if (!meshRenderer || !enemyAI || enemyAI->maxHealth == 0) return;
    meshRenderer->SetFloat("_Fill", static_cast<float>(enemyAI->currentHealth) /
                                        static_cast<float>(enemyAI->maxHealth));
}

void EnemyHealthBar::Update() {
    if (!meshRenderer || !enemyAI) return;
    const bool shown = enemyAI->enemyHealthBar;
    meshRenderer->SetEnabled(shown);
    if (shown) ShowFill();
}

} // namespace game
