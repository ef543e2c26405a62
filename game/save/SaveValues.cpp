#include "game/save/SaveValues.h"

namespace game {

void RegisterSaveValueRecords(SaveRecordTypes& types) {
    types.Add<Vector2Data>("SaveLoadSystem.SaveableEntity+Vector2Data");
    types.Add<Vector3Data>("SaveLoadSystem.SaveableEntity+Vector3Data");
    types.Add<Vector4Data>("SaveLoadSystem.SaveableEntity+Vector4Data");
    types.Add<LocRotScale>("SaveLoadSystem.SaveableEntity+LocRotScale");
    types.Add<TransformData>("SaveLoadSystem.SaveableEntity+TransformData");
    types.Add<ObjectMetadata>("SaveLoadSystem.SaveableEntity+ObjectMetadata");
}

} // namespace game
