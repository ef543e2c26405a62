/*
 * Registers this folder's component types by name, and binds Uptime to its save record.
 */
#include "engine/data/TypeRegistry.h"
#include "game/Registration.h"
#include "game/misc/DebugText.h"
#include "game/misc/ScreenshotCapture.h"
#include "game/misc/Uptime.h"
#include "game/save/SaveRecordTypes.h"

namespace game {

void RegisterMiscTypes(engine::TypeRegistry& registry) {
    registry.Add<Uptime>("Uptime");
    registry.Add<ScreenshotCapture>("ScreenshotCapture");
    registry.Add<DebugText>("DebugText");
    // ISaveable's own SaveState and LoadState find this binding by component type; without it they
    // log an error and handle nothing.
    SaveRecordTypes::Global().AddComponentRecord<Uptime>("Uptime+UptimeData");
}

} // namespace game
