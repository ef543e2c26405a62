#pragma once
// The templates a load may re-create objects from, by template ID (the m_prefabID of the
// template's SaveableEntity). The list is the content file save/SaveablePrefabs.json,
// {"prefabs": ["Hero", ...]}, read when the world first needs it, followed by the templates the
// game makes in code (every item of the item table has a world object that a drop may create):
// a game folder adds a source of those names once with its types. Tests may add the system
// themselves and fill prefabs(). Templates the list names but the content lacks are skipped.

#include "engine/core/WorldSystem.h"

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Content;
class World;
} // namespace engine

namespace game {

class SaveablePrefabs final : public engine::WorldSystem {
public:
    static constexpr const char* kAssetFile = "save/SaveablePrefabs.json";

    // The names of templates made in code, read from the world's content.
    using TemplateSource = std::function<std::vector<std::string>(const engine::Content&)>;

    explicit SaveablePrefabs(engine::World& world) : world_(world) {}

    // Adds (or replaces) the source called `name`; the tables read afterwards list its templates
    // after those of the content file, sources in name order.
    static void AddTemplateSource(const std::string& name, TemplateSource source);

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
    static std::map<std::string, TemplateSource>& TemplateSources();
    void RebuildTable();

    engine::World& world_;
    std::vector<std::string> m_prefabs;
    std::unordered_map<std::string, std::string> m_dictionary; // template ID -> template name
};

} // namespace game
