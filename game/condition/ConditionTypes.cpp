#include "engine/data/TypeRegistry.h"
#include "game/Registration.h"
#include "game/condition/HeroText.h"

namespace game {

void RegisterConditionTypes(engine::TypeRegistry& registry) { registry.Add<HeroText>("HeroText"); }

} // namespace game
