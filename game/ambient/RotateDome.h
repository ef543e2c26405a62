#pragma once
// A dome that keeps turning about the world's vertical axis through itself.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"

namespace game {

class RotateDome : public engine::Component {
public:
    float spinSpeed = 0.5f; // degrees a second

    static void DeclareFields(engine::FieldTable<RotateDome>& table) {
        table.Field("spinSpeed", &RotateDome::spinSpeed);
    }

    void Update() override;
};

} // namespace game
