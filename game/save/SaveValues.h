#pragma once
// The save system's own value records: 32-bit float vectors (Vector4Data also carries a rotation,
// component by component, never normalised), a local placement, and the metadata that says
// which object an entity record belongs to and where it hangs. Component records use the vector
// records for positions; SaveableEntity names them all as its nested types.

#include "engine/core/Math.h"

#include <cmath>
#include <string>
#include <vector>

namespace game {

template <class T> class SaveFields;
class SaveRecordTypes;

struct Vector2Data {
    float x = 0;
    float y = 0;

    Vector2Data() = default;
    explicit Vector2Data(const engine::Vector2& vector) : x(vector.x), y(vector.y) {}
    static Vector2Data FromVector2(const engine::Vector2& vector) { return Vector2Data(vector); }
    engine::Vector2 ToVector2() const { return {x, y}; }
    bool operator==(const Vector2Data&) const = default;

    static void DeclareFields(SaveFields<Vector2Data>& fields);
};

struct Vector3Data {
    float x = 0;
    float y = 0;
    float z = 0;

    Vector3Data() = default;
    explicit Vector3Data(const engine::Vector3& vector) : x(vector.x), y(vector.y), z(vector.z) {}
    static Vector3Data FromVector3(const engine::Vector3& vector) { return Vector3Data(vector); }
    engine::Vector3 ToVector3() const { return {x, y, z}; }
    bool operator==(const Vector3Data&) const = default;

    static void DeclareFields(SaveFields<Vector3Data>& fields);
};

struct Vector4Data {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    Vector4Data() = default;
    explicit Vector4Data(const engine::Vector4& vector)
        : x(vector.x), y(vector.y), z(vector.z), w(vector.w) {}
    explicit Vector4Data(const engine::Quaternion& rotation)
        : x(rotation.x), y(rotation.y), z(rotation.z), w(rotation.w) {}
    static Vector4Data FromVector4(const engine::Vector4& vector) { return Vector4Data(vector); }
    static Vector4Data FromQuaternion(const engine::Quaternion& rotation) { return Vector4Data(rotation); }
    engine::Vector4 ToVector4() const { return {x, y, z, w}; }
    engine::Quaternion ToQuaternion() const { return engine::Quaternion(w, x, y, z); }
    // Whether it can stand for a rotation at all (finite, not all zeros).
    bool IsRotation() const {
        const float length = glm::length(ToQuaternion());
        return std::isfinite(length) && length > 1e-6f;
    }
    bool operator==(const Vector4Data&) const = default;

    static void DeclareFields(SaveFields<Vector4Data>& fields);
};

// Relative to the object's parent object.
struct LocRotScale {
    Vector3Data position;
    Vector4Data rotation;
    Vector3Data scale;
    bool operator==(const LocRotScale&) const = default;

    static void DeclareFields(SaveFields<LocRotScale>& fields);
};

struct TransformData {
    LocRotScale local;
    bool operator==(const TransformData&) const = default;

    static void DeclareFields(SaveFields<TransformData>& fields);
};

struct ObjectMetadata {
    std::string name;
    std::string thisID;
    std::string parentID;   // "" for a top-level entity
    std::string parentName; // the object directly above; "" for a top-level entity
    bool hasPrefab = false;
    std::string prefabID;
    std::string thisChildID;
    bool saveTransform = false;
    TransformData transformData; // all zeros when the transform is not saved
    std::vector<std::string> deletedChilds;
    bool needsToBeReinstantiated = false;
    bool operator==(const ObjectMetadata&) const = default;

    static void DeclareFields(SaveFields<ObjectMetadata>& fields);
};

// Registers the records above under their tags ("SaveLoadSystem.SaveableEntity+Vector3Data").
void RegisterSaveValueRecords(SaveRecordTypes& types);

} // namespace game
