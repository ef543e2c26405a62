#pragma once
// Lookups by ID: a template by template ID, and the first live component of a type whose save
// ID matches (any type that implements ISaveID).

#include "engine/core/World.h"
#include "game/save/ISaveable.h"
#include "game/save/SaveablePrefabs.h"

#include <string>

namespace game {

class IDFinder {
public:
    static const std::string* GetPrefab(engine::World& world, const std::string& ID) {
        return SaveablePrefabs::GetPrefab(world, ID);
    }

    template <class T>
    requires std::is_base_of_v<ISaveID, T>
    static T* FindObjectWithID(const engine::World& world, const std::string& ID) {
        for (T* each : world.FindObjectsOfType<T>())
            if (each->GetID() == ID) return each;
        return nullptr;
    }
};

} // namespace game
