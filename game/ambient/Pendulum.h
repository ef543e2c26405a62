#pragma once
// A pendulum swinging about its local z axis: four one-second phases make one swing, out and
// back on either side.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"

namespace game {

class Pendulum : public engine::Component {
public:
    float speed = 1;
    float timer = 0;
    int phase = 0;

    static void DeclareFields(engine::FieldTable<Pendulum>& table) { table.Field("speed", &Pendulum::speed); }

    void FixedUpdate() override;
};

} // namespace game
