#include "game/GameContent.h"

#include "game/audio/SoundLibraryGenerator.h"
#include "game/level/LevelBuilder.h"

namespace game {

void AddGameGenerators(engine::Content& content) {
    AddLevelGenerator(content);
    AddSoundLibraryGenerator(content);
}

} // namespace game
