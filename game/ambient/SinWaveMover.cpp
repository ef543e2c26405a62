/*
 * Start picks the hover centre and a random wait, and Update does nothing until that wait has set
 * execute.
 */
#include "game/ambient/SinWaveMover.h"

#include "engine/core/World.h"

#include <cmath>

namespace game {

namespace {
constexpr float kHeightRange = 2;
constexpr float kLongestStartWait = 3;
constexpr float kTurnDegreesPerSecond = 45;
} // namespace

void SinWaveMover::Start() {
    const engine::Vector3 position = transform().Position();
    m_centerPosition = {position.x, Dice().Range(-kHeightRange, kHeightRange), position.z};
    // The lambda captures nothing because it is gone before the wait ends; its parameters live on
    // in the sequence.
    StartSequence([](SinWaveMover* self, float wait) -> engine::Sequence {
        co_await engine::WaitSeconds(wait);
        self->execute = true;
    }(this, Dice().Range(0.0f, kLongestStartWait)));
}

void SinWaveMover::Update() {
    if (!execute) return;
    // With a period of 3, half a second adds 60 degrees; fmod keeps the angle below 360.
    m_degrees = std::fmod(m_degrees + Time().Delta() * 360 / m_period, 360.0f);
    transform().SetPosition(m_centerPosition +
                            engine::kUp * (m_amplitude * std::sin(glm::radians(m_degrees))));
    transform().Rotate({0, 0, kTurnDegreesPerSecond * Time().Delta()});
}

} // namespace game
