/*
 * Registers the ambient component types under the names that data uses for them.
 */
#include "engine/data/TypeRegistry.h"
#include "game/Registration.h"
#include "game/ambient/AmbientLight.h"
#include "game/ambient/Billboard.h"
#include "game/ambient/FlickeringTorch.h"
#include "game/ambient/Lantern.h"
#include "game/ambient/Pendulum.h"
#include "game/ambient/RotateDome.h"
#include "game/ambient/RotateWings.h"
#include "game/ambient/Shaker.h"
#include "game/ambient/SinWaveMover.h"

namespace game {

// BillboardHorizontal needs its own entry although it derives from Billboard and shares its
// header: each Add call names one concrete type. A new ambient component needs its header included
// above and a line here.
void RegisterAmbientTypes(engine::TypeRegistry& registry) {
    registry.Add<Shaker>("Shaker");
    registry.Add<FlickeringTorch>("FlickeringTorch");
    registry.Add<Lantern>("Lantern");
    registry.Add<Billboard>("Billboard");
    registry.Add<BillboardHorizontal>("BillboardHorizontal");
    registry.Add<Pendulum>("Pendulum");
    registry.Add<RotateDome>("RotateDome");
    registry.Add<RotateWings>("RotateWings");
    registry.Add<SinWaveMover>("SinWaveMover");
    registry.Add<AmbientLight>("AmbientLight");
}

} // namespace game
