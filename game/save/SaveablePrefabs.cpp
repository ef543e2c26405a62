/*
 * Keeps one table per world that turns a template ID into a template name. A lookup goes through
 * instance(), which on first need reads the content file, appends the names the template sources
 * give and has RebuildTable open each template to learn its ID. The sources are shared between
 * worlds but are read only while instance() makes a world's table, so a source added later does
 * not reach a table that already exists. A failed read adds no system to the world, so the next
 * lookup tries the file again.
 */
#include "game/save/SaveablePrefabs.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/JsonText.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

// The template's own SaveableEntity m_prefabID, as its file says; empty when it says none.
std::string TemplatePrefabID(const nlohmann::json& document) {
    if (!document.is_object() || !document.contains("components") || !document["components"].is_array())
        return {};
    // A SaveableEntity component without a string m_prefabID is passed over and the search goes
    // on; the first one that has it decides.
    for (const nlohmann::json& component : document["components"])
        if (component.is_object() && component.value("type", "") == "SaveableEntity" &&
            component.contains("m_prefabID") && component["m_prefabID"].is_string())
            return component["m_prefabID"].get<std::string>();
    return {};
}

} // namespace

std::map<std::string, SaveablePrefabs::TemplateSource>& SaveablePrefabs::TemplateSources() {
    // Built on the first call, so a source can be added during static initialization, whatever
    // order the source files are initialized in.
    static std::map<std::string, TemplateSource> sources;
    return sources;
}

void SaveablePrefabs::AddTemplateSource(const std::string& name, TemplateSource source) {
    TemplateSources()[name] = std::move(source);
}

SaveablePrefabs* SaveablePrefabs::instance(engine::World& world) {
    // A system already in the world is returned as it is, even with an empty list; the file and
    // the sources are not read for it.
    if (SaveablePrefabs* existing = world.FindSystem<SaveablePrefabs>()) return existing;
    std::string text;
    std::string error;
    if (!world.content().ReadFile(kAssetFile, text, error)) {
        engine::Log::Error("No instance of type SaveablePrefabs");
        return nullptr;
    }
    const engine::Result<nlohmann::json> parsed = engine::ParseJsonText(text);
    const nlohmann::json asset = parsed ? *parsed : nlohmann::json();
    if (!asset.is_object() || !asset.contains("prefabs") || !asset["prefabs"].is_array()) {
        engine::Log::Errorf("{}: expected {{\"prefabs\": [template names]}}", kAssetFile);
        engine::Log::Error("No instance of type SaveablePrefabs");
        return nullptr;
    }
    auto& prefabs = world.AddSystem(std::make_unique<SaveablePrefabs>(world));
    for (const nlohmann::json& name : asset["prefabs"]) {
        if (name.is_string())
            prefabs.m_prefabs.push_back(name.get<std::string>());
        else
            engine::Log::Warningf("{}: a prefab entry is not a template name: {}", kAssetFile,
                                  engine::DescribeFieldValue(name));
    }
    for (const auto& [sourceName, source] : TemplateSources())
        for (std::string& name : source(world.content()))
            prefabs.m_prefabs.push_back(std::move(name));
    // Filling the list does not touch the lookup table, so this has to follow the last name added.
    prefabs.RebuildTable();
    return &prefabs;
}

void SaveablePrefabs::RebuildTable() {
    m_dictionary.clear();
    for (const std::string& name : m_prefabs) {
        std::string missing;
        const engine::ContentDocument document = world_.content().Template(name, missing);
        if (!document.json) continue; // the template was removed: skipped without a word
        const std::string prefabID = TemplatePrefabID(*document.json);
        if (prefabID.empty()) {
            engine::Log::Infof("ID of {} is invalid: ID is empty", name);
            continue;
        }
        // Assignment overwrites: if templates A and B, listed in that order, both have ID "7", the
        // table ends with "7" giving B.
        m_dictionary[prefabID] = name;
    }
}

void SaveablePrefabs::UpdateTable(engine::World& world) {
    if (SaveablePrefabs* prefabs = instance(world)) prefabs->RebuildTable();
}

const std::string* SaveablePrefabs::GetPrefab(engine::World& world, const std::string& prefabID) {
    SaveablePrefabs* prefabs = instance(world);
    if (!prefabs) return nullptr;
    if (prefabs->m_dictionary.empty()) engine::Log::Warning("SaveablePrefabs list is empty");
    // The returned pointer refers to the string inside the table, so it is valid only until the
    // next rebuild clears it.
    if (const auto found = prefabs->m_dictionary.find(prefabID); found != prefabs->m_dictionary.end())
        return &found->second;
    engine::Log::Warningf("Can't find any Prefab with ID \"{}\" in the SaveablePrefabs list", prefabID);
    return nullptr;
}

} // namespace game
