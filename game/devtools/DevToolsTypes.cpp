/*
 * Makes the developer tools' components known to the type registry under the names given here.
 */
#include "engine/data/TypeRegistry.h"
#include "game/Registration.h"
#include "game/devtools/DebugText.h"
#include "game/devtools/ScreenshotCapture.h"

namespace game {

void RegisterDevToolsTypes(engine::TypeRegistry& registry) {
    registry.Add<ScreenshotCapture>("ScreenshotCapture");
    registry.Add<DebugText>("DebugText");
}

} // namespace game
