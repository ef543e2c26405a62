#pragma once
// The templates a load may re-create objects from, by template ID (the m_prefabID of the
// template's SaveableEntity). The list is the content file save/SaveablePrefabs.json,
// {"prefabs": ["Chest", ...]}, read when the world first needs it; tests may add the system
// themselves and fill prefabs(). Templates the list names but the content lacks are skipped.

#include "engine/core/WorldSystem.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class World;
}

namespace game {

class SaveablePrefabs final : public engine::WorldSystem {
public:
    static constexpr const char* kAssetFile = "save/SaveablePrefabs.json";

    explicit SaveablePrefabs(engine::World& world) : world_(world) {}

    // The world's table, read from the content on first need; null (logged) when there is none.
    static SaveablePrefabs* instance(engine::World& world);

    // Template names, in list order.
    std::vector<std::string>& prefabs() { return m_prefabs; }
    // Rebuilds the table from the list; a later template with the same ID wins.
    void Setup() { RebuildTable(); }
    static void UpdateTable(engine::World& world);
    // The template name for a template ID, or null (logged).
    static const std::string* GetPrefab(engine::World& world, const std::string& prefabID);

private:
    void RebuildTable();

    engine::World& world_;
    std::vector<std::string> m_prefabs;
    std::unordered_map<std::string, std::string> m_dictionary; // template ID -> template name
};

} // namespace game
