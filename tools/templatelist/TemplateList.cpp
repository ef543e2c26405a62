/*
 * Builds the Markdown list of placeable templates and splices it into the guide's text.
 * TemplateList filters the content's templates, gathers one line for each in maps sorted by folder
 * and name, and lets Components collect the game's component types on the way; the fields section
 * comes last because it needs that finished set. The sorting keeps the text independent of the
 * order in which templates arrive, so an unchanged project gives the same list again. The global
 * type registry must be filled before TemplateList runs.
 */
#include "tools/templatelist/TemplateList.h"

#include "engine/EngineTypes.h"
#include "engine/data/Content.h"
#include "engine/data/TypeRegistry.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <set>
#include <vector>

namespace templatelist {
namespace {

using nlohmann::json;

// Folders whose templates the HUD, the pages and the spells make for themselves.
const std::set<std::string> kNotPlaced{"hud", "pages", "spells", "combat"};

// Whether an object or anything below it is part of the UI.
bool HoldsUi(const json& object) {
    if (object.contains("components"))
        for (const json& component : object["components"])
            if (component.is_object() && component.value("type", "") == "RectTransform") return true;
    // One RectTransform at any depth is enough. A child that is not a JSON object ends the
    // recursion harmlessly, since contains() is false for it.
    if (object.contains("children"))
        for (const json& child : object["children"])
            if (HoldsUi(child)) return true;
    return false;
}

// The engine's own component types: named in a template's line, their fields left out (but for a
// few a level sets, which the guide's text explains).
const std::set<std::string>& EngineTypeNames() {
    // Filled on the first call from a registry of its own, because the global one also holds the
    // game's types and could not tell the two apart.
    static const std::set<std::string> names = [] {
        engine::TypeRegistry engineOnly;
        engine::RegisterEngineTypes(engineOnly);
        const std::vector<std::string> list = engineOnly.Names();
        return std::set<std::string>(list.begin(), list.end());
    }();
    return names;
}

// The component types of an object, in order; the game's ones are kept in `gameTypes` for the
// fields section.
std::string Components(const json& object, std::set<std::string>& gameTypes) {
    std::string text;
    if (!object.contains("components")) return text;
    for (const json& component : object["components"]) {
        if (!component.is_object()) continue;
        const std::string type = component.value("type", "");
        if (type.empty() || type == "SaveableEntity") continue; // saving is the builder's business
        text += fmt::format("{}`{}`", text.empty() ? "" : ", ", type);
        // Only the object's own components are seen here, not its children's. A type used twice
        // shows twice in the line but once in the set.
        if (!EngineTypeNames().contains(type)) gameTypes.insert(type);
    }
    return text;
}

} // namespace

std::string TemplateList(const engine::Content& content) {
    // folder -> template name -> its line
    std::map<std::string, std::map<std::string, std::string>> folders;
    std::set<std::string> gameTypes;
    const std::filesystem::path root = content.Root() / "templates";
    for (const std::string& name : content.TemplateNames()) {
        std::string error;
        const engine::ContentDocument document = content.Template(name, error);
        if (!document.json) continue;
        std::filesystem::path file(document.fileName);
        // lexically_relative compares paths as text and gives an empty result when one is absolute
        // and the other is not, so both are made absolute.
        if (file.is_relative()) file = std::filesystem::absolute(file);
        const std::filesystem::path relative = file.lexically_relative(std::filesystem::absolute(root));
        if (relative.empty() || relative.string().starts_with("..")) continue; // made in memory (the items)
        // With root /c/templates, the file /c/templates/traps/Saw.json gives the folder "traps"; a
        // file directly in the root gives "".
        const std::string folder = relative.has_parent_path() ? relative.parent_path().generic_string() : "";
        const json& object = *document.json;
        // Runs before Components, so types found only in skipped templates stay out of the fields
        // section. The folder is compared as a whole path, so a subfolder of a listed one is not
        // covered by it.
        if (kNotPlaced.contains(folder) || HoldsUi(object) || object.value("tag", "") == "Hero") continue;
        std::string line = fmt::format("- `{}`", name);
        if (const std::string components = Components(object, gameTypes); !components.empty()) line += ": " + components;
        if (object.contains("components"))
            for (const json& component : object["components"])
                if (component.is_object() && component.value("type", "") == "SaveableEntity") line += " (saved)";
        std::vector<std::string> parts;
        // Direct children only; deeper ones are not named as parts.
        if (object.contains("children"))
            for (const json& child : object["children"])
                if (child.is_object() && child.contains("name"))
                    parts.push_back(child["name"].get<std::string>());
        if (!parts.empty()) {
            line += ". Parts:";
            for (std::size_t index = 0; index < parts.size(); ++index)
                line += fmt::format("{} \"{}\"", index ? "," : "", parts[index]);
        }
        folders[folder][name] = line + "\n";
    }
    std::string list;
    // The empty folder sorts first, so the templates at the root head the list.
    for (const auto& [folder, lines] : folders) {
        list += fmt::format("\n### {}\n\n", folder.empty() ? "templates/" : "templates/" + folder + "/");
        for (const auto& [name, line] : lines)
            list += line;
    }
    list += "\n### The fields of the game's components\n\n";
    for (const std::string& type : gameTypes) {
        const engine::ComponentType* known = engine::TypeRegistry::Global().Find(type);
        // A type the global registry does not know still stands in its template's line but gets no
        // fields entry.
        if (!known) continue;
        std::string fields;
        for (const engine::FieldInfo& field : known->fields.fields)
            fields += fmt::format("{}`{}`", fields.empty() ? "" : ", ", field.name);
        list += fmt::format("- `{}`: {}\n", type, fields.empty() ? std::string("no fields") : fields);
    }
    return list;
}

bool ReplaceList(std::string& guide, const std::string& list) {
    const std::size_t begin = guide.find(kBegin);
    const std::size_t end = guide.find(kEnd);
    // Leaves the guide untouched when a marker is absent or the two are in the wrong order.
    if (begin == std::string::npos || end == std::string::npos || end < begin) return false;
    const std::size_t after = begin + std::string_view(kBegin).size();
    // Both markers survive, so the next run can find them. With kBegin at 10 and 5 characters long
    // and kEnd at 40, the 25 characters from 15 on are replaced.
    guide.replace(after, end - after, "\n" + list + "\n");
    return true;
}

} // namespace templatelist
