/*
 * Registers HeroText under the name "HeroText" in the given type registry.
 */
#include "engine/data/TypeRegistry.h"
#include "game/Registration.h"
#include "game/messages/HeroText.h"

namespace game {

void RegisterMessagesTypes(engine::TypeRegistry& registry) {
    registry.Add<HeroText>("HeroText");
}

} // namespace game
