#pragma once
// A floating thing: it hovers at a random height (absolute, between -2 and 2), bobbing up and down
// on a sine wave and slowly turning; each one starts after its own random wait so they drift
// apart.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"

namespace game {

class SinWaveMover : public engine::Component {
public:
    engine::Vector3 m_centerPosition{0, 0, 0};
    float m_degrees = 0;
    float m_amplitude = 0.1f;
    float m_period = 3; // seconds of one bob
    bool execute = false;

    static void DeclareFields(engine::FieldTable<SinWaveMover>& table) {
        table.Field("m_amplitude", &SinWaveMover::m_amplitude).Field("m_period", &SinWaveMover::m_period);
    }

    void Start() override;
    void Update() override;
};

} // namespace game
