#include "engine/data/TypeRegistry.h"
#include "engine/ui/UiActions.h"
#include "game/Registration.h"
#include "game/hero/CardinalPoints.h"
#include "game/hero/Die.h"
#include "game/hero/GridCrawlerController.h"
#include "game/save/SaveRecordTypes.h"

namespace game {

void RegisterHeroTypes(engine::TypeRegistry& registry) {
    registry.Add<GridCrawlerController>("GridCrawlerController");
    registry.Add<CardinalPoints>("CardinalPoints");
    registry.Add<Die>("Die");
    SaveRecordTypes::Global().AddComponentRecord<GridCrawlerController>("GridCrawlerController+HeroData");
    using Hero = GridCrawlerController;
    engine::UiActions::Register<Hero>("playerMoveForward", &Hero::playerMoveForward);
    engine::UiActions::Register<Hero>("playerMoveBackward", &Hero::playerMoveBackward);
    engine::UiActions::Register<Hero>("playerStrafeLeft", &Hero::playerStrafeLeft);
    engine::UiActions::Register<Hero>("playerStrafeRight", &Hero::playerStrafeRight);
    engine::UiActions::Register<Hero>("playerRotateLeft", &Hero::playerRotateLeft);
    engine::UiActions::Register<Hero>("playerRotateRight", &Hero::playerRotateRight);
    engine::UiActions::Register<Hero>("WalkSound", &Hero::WalkSound);
}

} // namespace game
