#pragma once
// The play time of the current game on a HUD text, "Play time HH:MM:SS" (hours may run past 99).
// It counts whole seconds of game time after every other per-frame step, so it stops with the
// time scale but runs on while the pause menu is open, and carries on across saves.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "engine/ui/Text.h"
#include "game/save/ISaveable.h"

#include <cstdint>
#include <string>

namespace game {

class Uptime : public engine::Component, public ISaveable {
public:
    struct UptimeData {
        float seconds = 0;
    };

    float Seconds = 0;
    float updateInterval = 1;
    float timeleft = 0;
    engine::Ref<engine::Text> upTimeText;
    std::int64_t uptimeHours = 0;
    std::int64_t uptimeMinutes = 0;
    std::int64_t uptimeSeconds = 0;

    static void DeclareFields(engine::FieldTable<Uptime>& table);
    static void BindSaveFields(SaveBinding<Uptime, UptimeData>& bind);

    void UpTime(float seconds);
    // "HH:MM:SS" of whole seconds, the hours running past 99 if need be.
    static std::string ClockText(float seconds);

    void Awake() override;
    void LateUpdate() override;
};

} // namespace game
