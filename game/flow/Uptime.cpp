#include "game/flow/Uptime.h"

#include "game/save/SaveBinding.h"
#include "game/save/SaveChecks.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace game {

namespace {

// A thousand years of play: a save with more is damaged (the count would not fit the clock's text).
constexpr float kLongestPlayTime = 1000.0f * 365 * 24 * 3600;

} // namespace

void Uptime::DeclareFields(engine::FieldTable<Uptime>& table) {
    table.Field("Seconds", &Uptime::Seconds)
        .Field("updateInterval", &Uptime::updateInterval)
        .Field("upTimeText", &Uptime::upTimeText);
}

void Uptime::Awake() {
    if (!upTimeText) upTimeText = GetComponent<engine::Text>();
    timeleft = updateInterval;
}

void Uptime::LateUpdate() {
    // Play time goes on while the pause menu holds the game clock, and stops with the time scale.
    timeleft -= Time().UnpausedDelta();
    if (timeleft > 0) return;
    Seconds += 1;
    UpTime(Seconds);
    // The frame's overshoot counts towards the next second, or every count would run a frame long.
    timeleft = updateInterval > 0 ? std::max(timeleft + updateInterval, 0.0f) : 0;
}

void Uptime::UpTime(float seconds) {
    const auto whole = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor(seconds)));
    uptimeHours = whole / 3600;
    uptimeMinutes = whole % 3600 / 60;
    uptimeSeconds = whole % 60;
    if (upTimeText) upTimeText->text = "Play time " + ClockText(seconds);
}

std::string Uptime::ClockText(float seconds) {
    const auto whole = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor(seconds)));
    return fmt::format("{:02}:{:02}:{:02}", whole / 3600, whole % 3600 / 60, whole % 60);
}

void Uptime::BindSaveFields(SaveBinding<Uptime, UptimeData>& bind) {
    bind.Field("seconds", &UptimeData::seconds, &Uptime::Seconds)
        .Check([](const Uptime&, const UptimeData& saved) {
            return CheckRange("seconds", saved.seconds, 0.0f, kLongestPlayTime);
        })
        .AfterLoad([](Uptime& uptime) {
            uptime.UpTime(uptime.Seconds); // the saved time shows at once, not at the next count
        });
}

} // namespace game
