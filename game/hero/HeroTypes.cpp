/*
 * Enters the hero's components, by string name, in the type registry, gives two of them save
 * records, and offers the controller's pad controls and step sound as UI actions.
 */
#include "engine/data/TypeRegistry.h"
#include "engine/ui/UiActions.h"
#include "game/Registration.h"
#include "game/hero/CardinalPoints.h"
#include "game/hero/Descend.h"
#include "game/hero/Die.h"
#include "game/hero/FootPrints.h"
#include "game/hero/GridCrawlerController.h"
#include "game/hero/LevelTrigger.h"
#include "game/hero/PyramidTeleport.h"
#include "game/hero/Spinner.h"
#include "game/hero/Teleporter.h"
#include "game/save/SaveRecordTypes.h"

namespace game {

void RegisterHeroTypes(engine::TypeRegistry& registry) {
    registry.Add<GridCrawlerController>("GridCrawlerController");
    registry.Add<CardinalPoints>("CardinalPoints");
    registry.Add<Die>("Die");
    registry.Add<Teleporter>("Teleporter");
    registry.Add<Spinner>("Spinner");
    registry.Add<Descend>("Descend");
    registry.Add<LevelTrigger>("LevelTrigger");
    // Both pyramids are added but not their base PyramidTeleport, whose protected constructor
    // needs the target tag that each of them passes.
    registry.Add<Pyramid1>("Pyramid1");
    registry.Add<Pyramid2>("Pyramid2");
    registry.Add<FootPrints>("FootPrints");
    registry.Add<FootStep>("FootStep");
    // Only these two types get a save record here; a level's look needs none, since LevelTrigger
    // sets it again after a load.
    SaveRecordTypes::Global().AddComponentRecord<GridCrawlerController>("GridCrawlerController+HeroData");
    SaveRecordTypes::Global().AddComponentRecord<FootStep>("FootStep+FootStepData");
    using Hero = GridCrawlerController;
    // The compiler does not tie an action's string to its method, so renaming a method leaves the
    // string as it was.
    engine::UiActions::Register<Hero>("playerMoveForward", &Hero::playerMoveForward);
    engine::UiActions::Register<Hero>("playerMoveBackward", &Hero::playerMoveBackward);
    engine::UiActions::Register<Hero>("playerStrafeLeft", &Hero::playerStrafeLeft);
    engine::UiActions::Register<Hero>("playerStrafeRight", &Hero::playerStrafeRight);
    engine::UiActions::Register<Hero>("playerRotateLeft", &Hero::playerRotateLeft);
    engine::UiActions::Register<Hero>("playerRotateRight", &Hero::playerRotateRight);
    engine::UiActions::Register<Hero>("WalkSound", &Hero::WalkSound);
}

} // namespace game
