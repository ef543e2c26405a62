#include "game/GameContent.h"

#include "engine/core/Log.h"
#include "game/audio/SoundLibraryGenerator.h"
#include "game/inventory/ItemTable.h"
#include "game/level/LevelBuilder.h"

namespace game {

void AddGameGenerators(engine::Content& content) {
    AddLevelGenerator(content);
    AddSoundLibraryGenerator(content);
    // The atlas belongs to the renderer, so tile names are checked by the content checker.
    if (std::string errors; !AddItemTemplates(content, nullptr, errors)) engine::Log::Error(errors);
}

} // namespace game
