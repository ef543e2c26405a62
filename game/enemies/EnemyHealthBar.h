#pragma once
// The bar over an enemy showing what is left of its health, drawn only while the hero stands
// within the enemy's melee distance. The fill goes through the bar's own property block, so
// enemies sharing one material keep their own fill.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class EnemyAI;

class EnemyHealthBar : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<EnemyAI> enemyAI; // on this object or above it

    static void DeclareFields(engine::FieldTable<EnemyHealthBar>&) {}

    void Start() override;
    void Update() override;

private:
    void ShowFill();
};

} // namespace game
