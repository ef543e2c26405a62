#include "engine/data/TypeRegistry.h"
#include "game/Registration.h"
#include "game/ambient/Shaker.h"

namespace game {

void RegisterAmbientTypes(engine::TypeRegistry& registry) {
    registry.Add<Shaker>("Shaker");
}

} // namespace game
