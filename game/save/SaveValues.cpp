/*
 * Names the fields of the value records for the save and registers the records under their tags.
 * The records nest: ObjectMetadata holds a TransformData, which holds a LocRotScale, which is made
 * of vector records. A field's name is a string of its own, so a C++ member can be renamed without
 * changing the name given here.
 */
#include "game/save/SaveValues.h"

#include "game/save/SaveRecordTypes.h"

namespace game {

void Vector2Data::DeclareFields(SaveFields<Vector2Data>& fields) {
    fields.Field("x", &Vector2Data::x).Field("y", &Vector2Data::y);
}

void Vector3Data::DeclareFields(SaveFields<Vector3Data>& fields) {
    fields.Field("x", &Vector3Data::x).Field("y", &Vector3Data::y).Field("z", &Vector3Data::z);
}

// Also carries rotations, with w last, whereas engine::Quaternion's constructor takes w first;
// ToQuaternion does the reordering.
void Vector4Data::DeclareFields(SaveFields<Vector4Data>& fields) {
    fields.Field("x", &Vector4Data::x)
        .Field("y", &Vector4Data::y)
        .Field("z", &Vector4Data::z)
        .Field("w", &Vector4Data::w);
}

void LocRotScale::DeclareFields(SaveFields<LocRotScale>& fields) {
    fields.Field("position", &LocRotScale::position)
        .Field("rotation", &LocRotScale::rotation)
        .Field("scale", &LocRotScale::scale);
}

void TransformData::DeclareFields(SaveFields<TransformData>& fields) {
    fields.Field("local", &TransformData::local);
}

// transformData is declared whatever saveTransform says, so a reader has to check saveTransform
// before using the placement: all zeros there can mean that none was saved.
void ObjectMetadata::DeclareFields(SaveFields<ObjectMetadata>& fields) {
    fields.Field("name", &ObjectMetadata::name)
        .Field("thisID", &ObjectMetadata::thisID)
        .Field("parentID", &ObjectMetadata::parentID)
        .Field("parentName", &ObjectMetadata::parentName)
        .Field("hasPrefab", &ObjectMetadata::hasPrefab)
        .Field("prefabID", &ObjectMetadata::prefabID)
        .Field("thisChildID", &ObjectMetadata::thisChildID)
        .Field("saveTransform", &ObjectMetadata::saveTransform)
        .Field("transformData", &ObjectMetadata::transformData)
        .Field("deletedChilds", &ObjectMetadata::deletedChilds)
        .Field("needsToBeReinstantiated", &ObjectMetadata::needsToBeReinstantiated);
}

void RegisterSaveValueRecords(SaveRecordTypes& types) {
    types.Add<Vector2Data>("SaveLoadSystem.SaveableEntity+Vector2Data");
    types.Add<Vector3Data>("SaveLoadSystem.SaveableEntity+Vector3Data");
    types.Add<Vector4Data>("SaveLoadSystem.SaveableEntity+Vector4Data");
    types.Add<LocRotScale>("SaveLoadSystem.SaveableEntity+LocRotScale");
    types.Add<TransformData>("SaveLoadSystem.SaveableEntity+TransformData");
    types.Add<ObjectMetadata>("SaveLoadSystem.SaveableEntity+ObjectMetadata");
}

} // namespace game
