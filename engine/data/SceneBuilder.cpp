/*
 * Builds live objects in a World out of scene and template JSON. BuildScene hands its entries to a
 * Builder, whose BuildObject makes plain objects recursively and passes "template" and "generate"
 * entries to BuildInstance and BuildGenerated, which start a nested Builder one level deeper. Ids
 * and field references gather in the Builder's read context while objects are made, so Finish has
 * to run once its objects exist. BuildTemplate works a template out into a plan, keeps it in the
 * content's slot for that name and replays it while the document stays the same. Failures come
 * back as null or false with a message, and the half-built objects stay in the world unless
 * BuildTemplate removes them.
 */
#include "engine/data/SceneBuilder.h"

#include "engine/physics/PhysicsTypes.h" // the layers an object may be on

#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/data/TypeRegistry.h"

#include <array>
#include <memory>
#include <optional>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

// Stops a template that contains itself. A scene's Builder starts at depth 0 and each instance
// adds one, so such a template is opened at depths 0 to 15 and refused at 16.
constexpr int kMaxTemplateDepth = 16;
// PlanObject and BuildObject both check against this list. A key added here must also be read in
// ApplyCommon, PlanObject and BuildPlanned, or it would be accepted and have no effect. "template"
// and "generate" are missing because such entries are sent elsewhere before the check.
constexpr std::array kObjectKeys{
    "name",     "tag",      "layer", "active",     "id",      "survivesSceneChange",
    "static",   "position", "rotation", "scale", "components", "children"};
// An instance has no "components" or "children" of its own: it alters what the template made
// through "set" and "childPositions". "survivesSceneChange" is refused here too, so only the
// template can ask for it.
constexpr std::array kInstanceKeys{"template", "name",     "tag",   "layer", "active", "static", "id",
                                   "position", "rotation", "scale", "set",   "childPositions"};
// The keys that belong to the component entry itself; another key in the entry is taken as a field
// name.
constexpr std::array kComponentKeys{"type", "id", "enabled"};

template <std::size_t N> bool IsOneOf(const std::string& key, const std::array<const char*, N>& keys) {
    for (const char* each : keys)
        if (key == each) return true;
    return false;
}

struct PlannedObject;

// Builds the objects of one document, or of one generator's list. Each Builder has its own read
// context, so the ids inside a template are named apart from those of the file that uses it, and
// from those of another instance of the same template.
class Builder {
public:
    Builder(World& world, std::string fileName, int depth)
        : world_(world), file_(std::move(fileName)), depth_(depth) {}

    GameObject* BuildObject(const json& entry, GameObject* parent, std::string& error);
    // The same objects as BuildObject makes of the entry the plan was worked out of.
    GameObject* BuildPlanned(const PlannedObject& plan, GameObject* parent, std::string& error);
    // Call after the last object of the document is built: a field may refer to an id that is
    // named further down the file. `error` is written only on failure.
    bool Finish(std::string& error) {
        std::string problem;
        if (context_.ResolveAll(problem)) return true;
        error = problem;
        return false;
    }
    const std::string& File() const { return file_; }

private:
    GameObject* BuildInstance(const json& entry, GameObject* parent, std::string& error);
    GameObject* BuildGenerated(const json& entry, GameObject* parent, std::string& error);
    bool ApplyCommon(const json& entry, GameObject& object, std::string& error);
    bool AddComponents(const json& list, GameObject& object, std::string& error);
    bool ApplyOverride(const std::string& key, const json& value, GameObject& root, std::string& error);
    // Puts named children of an instance at local positions of their own (a puzzle's plates).
    bool MoveChildren(const json& positions, GameObject& root, std::string& error);
    // Uses the object's path at the time of the call, so messages after a rename show the new
    // name.
    std::string Where(const GameObject& object) const {
        return fmt::format("{}: object \"{}\"", file_, object.Path());
    }

    World& world_;
    std::string file_;
    // Collects the ids named so far and is handed to the field readers; ResolveAll in Finish
    // settles it.
    FieldReadContext context_;
    // How many templates and generated lists enclose this document; BuildInstance compares it with
    // kMaxTemplateDepth.
    int depth_;
};

// A missing key is a success that leaves `out` alone, so the value the caller put there beforehand
// is the default. On failure the message starts with the key in quotes.
template <class T> bool ReadKey(const json& entry, const char* key, T& out, std::string& error) {
    if (!entry.contains(key)) return true;
    std::string problem;
    if (FieldCodec<T>::Read(entry[key], out, problem)) return true;
    error = fmt::format("\"{}\": {}", key, problem);
    return false;
}

// An object's name: text without '/', which separates the names of a path ("Hero/Pivot").
bool ReadName(const json& entry, std::string& name, std::string& error) {
    if (!ReadKey(entry, "name", name, error)) return false;
    // Without a "name" key the caller's default is what gets checked, so a generator's name
    // containing '/' is refused as well.
    if (name.find('/') == std::string::npos) return true;
    error = fmt::format("\"name\": \"{}\" cannot hold '/', which separates the names of a path", name);
    return false;
}

// A template as worked out once: every key looked up, every name and type found and every check
// that does not depend on the values made, so that each later copy only makes its objects and
// reads its fields' values. A template holding an instance or a generated entry, or one with a
// mistake, is not worked out: it is built the long way, which reports the mistake.
struct PlannedField {
    // The plan holds pointers, not copies: registered types and their fields must stay in place as
    // long as a plan is kept.
    const FieldInfo* field;
    // Points into the template's JSON document, so the plan must not be used after that document
    // is gone. BuildTemplate stores the two side by side in one slot.
    const json* value;
    std::string where; // "FILE: object "PATH", component TYPE, field "NAME""
};

struct PlannedComponent {
    const ComponentType* type;
    bool enabled = true;
    std::string id;
    std::string where; // "FILE: object "PATH", component TYPE"
    // In the order nlohmann::json walks an object, which is by key and not as written in the file.
    std::vector<PlannedField> fields;
};

struct PlannedObject {
    std::string name = "GameObject";
    // An empty optional means the key was absent, and BuildPlanned then leaves the new object's
    // own value as it is.
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active, isStatic;
    // Needs no optional, since false and absent come to the same: the flag is only ever switched
    // on.
    bool survives = false;
    std::optional<Vector3> position, euler, scale;
    std::string id;
    std::string where; // "FILE: object "PATH""
    std::vector<PlannedComponent> components;
    std::vector<PlannedObject> children;
};

// Like ReadKey, but `out` stays empty for a missing key, so absent and given can be told apart.
// The reader's message is dropped on failure, because the long way runs into the same mistake and
// reports it.
template <class T> bool ReadOptionalKey(const json& entry, const char* key, std::optional<T>& out) {
    const auto found = entry.find(key);
    if (found == entry.end()) return true;
    T value{};
    std::string problem;
    if (!FieldCodec<T>::Read(*found, value, problem)) return false;
    out = std::move(value);
    return true;
}

// The plan of one object of a template (`path` its path from the template's root), or false when
// it is to be built the long way.
bool PlanObject(const json& entry, const std::string& file, const std::string& parentPath, PlannedObject& plan) {
    // The slot in BuildTemplate watches only this template's own document, so a plan that took in
    // another template's objects could not tell when that one changed.
    if (!entry.is_object() || entry.contains("template") || entry.contains("generate")) return false;
    std::string problem;
    if (!ReadName(entry, plan.name, problem)) return false;
    for (const auto& [key, value] : entry.items())
        if (!IsOneOf(key, kObjectKeys)) return false;
    std::optional<bool> survives;
    std::optional<std::string> id;
    if (!ReadOptionalKey(entry, "tag", plan.tag) || !ReadOptionalKey(entry, "layer", plan.layer) ||
        !ReadOptionalKey(entry, "active", plan.active) || !ReadOptionalKey(entry, "survivesSceneChange", survives) ||
        !ReadOptionalKey(entry, "static", plan.isStatic) || !ReadOptionalKey(entry, "position", plan.position) ||
        !ReadOptionalKey(entry, "rotation", plan.euler) || !ReadOptionalKey(entry, "scale", plan.scale) ||
        !ReadOptionalKey(entry, "id", id))
        return false;
    // The same range ApplyCommon enforces; the two have to agree, as BuildPlanned does not check
    // again.
    if (plan.layer && (*plan.layer < 0 || *plan.layer >= kLayerCount)) return false;
    plan.survives = survives.value_or(false);
    // The template's root is planned with an empty parent path, and BuildTemplate builds it
    // without a parent, so this matches the root-only rule in ApplyCommon.
    if (plan.survives && !parentPath.empty()) return false;
    plan.id = id.value_or(std::string());
    // For a root "Hero" with a child "Pivot" this gives "Hero", then "Hero/Pivot".
    const std::string path = parentPath.empty() ? plan.name : parentPath + "/" + plan.name;
    plan.where = fmt::format("{}: object \"{}\"", file, path);

    if (const auto list = entry.find("components"); list != entry.end()) {
        if (!list->is_array()) return false;
        for (const json& component : *list) {
            const auto typeName = component.is_object() ? component.find("type") : component.end();
            if (!component.is_object() || typeName == component.end() || !typeName->is_string()) return false;
            // The reference stays valid for the rest of this pass because nothing else is appended
            // to plan.components until the next one.
            PlannedComponent& planned = plan.components.emplace_back();
            planned.type = TypeRegistry::Global().Find(typeName->get_ref<const std::string&>());
            if (!planned.type) return false;
            std::optional<bool> enabled;
            std::optional<std::string> componentId;
            if (!ReadOptionalKey(component, "enabled", enabled) || !ReadOptionalKey(component, "id", componentId))
                return false;
            planned.enabled = enabled.value_or(true);
            planned.id = componentId.value_or(std::string());
            planned.where = fmt::format("{}, component {}", plan.where, planned.type->name);
            for (const auto& [key, value] : component.items()) {
                if (IsOneOf(key, kComponentKeys)) continue;
                const FieldInfo* field = planned.type->fields.Find(key);
                if (!field) return false;
                // `value` refers to the element inside the document, not to a copy made by the
                // loop, so its address is still good when the plan is replayed.
                planned.fields.push_back({field, &value, fmt::format("{}, field \"{}\"", planned.where, key)});
            }
        }
    }
    if (const auto children = entry.find("children"); children != entry.end()) {
        if (!children->is_array()) return false;
        // One child that cannot be planned fails the whole template, so a plan is never partial.
        for (const json& child : *children)
            if (!PlanObject(child, file, path, plan.children.emplace_back())) return false;
    }
    return true;
}

// Lays the shared keys of an entry over an object that already exists. The values start from the
// object's present state, so a missing key changes nothing: an instance giving only "position"
// keeps the template's layer 3. No setter runs until the values are read and checked.
bool Builder::ApplyCommon(const json& entry, GameObject& object, std::string& error) {
    std::string problem;
    std::string tag = object.Tag();
    int layer = object.Layer();
    bool active = object.ActiveSelf();
    // Starts at false rather than from the object: a flag the template's root already has is left
    // alone, never cleared.
    bool survives = false;
    bool isStatic = object.MarkedStatic();
    Vector3 position = object.transform().LocalPosition();
    Vector3 euler = object.transform().LocalEulerAngles();
    Vector3 scale = object.transform().LocalScale();
    std::string id;
    if (!ReadKey(entry, "tag", tag, problem) || !ReadKey(entry, "layer", layer, problem) ||
        !ReadKey(entry, "active", active, problem) ||
        !ReadKey(entry, "survivesSceneChange", survives, problem) || !ReadKey(entry, "static", isStatic, problem) ||
        !ReadKey(entry, "position", position, problem) || !ReadKey(entry, "rotation", euler, problem) ||
        !ReadKey(entry, "scale", scale, problem) || !ReadKey(entry, "id", id, problem)) {
        error = fmt::format("{}: {}", Where(object), problem);
        return false;
    }
    if (layer < 0 || layer >= kLayerCount) {
        error = fmt::format("{}: \"layer\": expected a layer from 0 to {}, got {}", Where(object),
                            kLayerCount - 1, layer);
        return false;
    }
    if (survives && object.Parent()) {
        error = fmt::format("{}: \"survivesSceneChange\": only a root object can outlive its scene",
                            Where(object));
        return false;
    }
    object.SetTag(tag);
    object.SetLayer(layer);
    object.SetStatic(isStatic);
    object.transform().SetLocalPosition(position);
    // Written only when given, so an untouched rotation is not passed through angles and back.
    if (entry.contains("rotation")) object.transform().SetLocalEulerAngles(euler);
    object.transform().SetLocalScale(scale);
    if (survives) object.SetSurvivesSceneChange(true);
    if (!id.empty()) {
        // `problem` is still empty here, because a failed read above would have returned; text in
        // it afterwards can only come from NameObject. For an instance the id goes into the
        // context of the file holding the entry, not the template's.
        context_.NameObject(id, object, problem);
        if (!problem.empty()) {
            error = fmt::format("{}: {}", Where(object), problem);
            return false;
        }
    }
    object.SetActive(active);
    return true;
}

// Adds the components in list order, finishing one before starting the next. A mistake in a later
// entry leaves the earlier components, and the one being read, on the object; the caller gives the
// build up.
bool Builder::AddComponents(const json& list, GameObject& object, std::string& error) {
    if (!list.is_array()) {
        error = fmt::format("{}: \"components\": expected a list", Where(object));
        return false;
    }
    for (const json& entry : list) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            error = fmt::format("{}: a component needs a \"type\" name", Where(object));
            return false;
        }
        const std::string typeName = entry["type"].get<std::string>();
        const ComponentType* type = TypeRegistry::Global().Find(typeName);
        if (!type) {
            error = fmt::format("{}: unknown component type \"{}\"", Where(object), typeName);
            return false;
        }
        Component* component = object.AddComponent(type->create());
        const std::string where = fmt::format("{}, component {}", Where(object), typeName);
        std::string problem;
        bool enabled = true;
        std::string id;
        if (!ReadKey(entry, "enabled", enabled, problem) || !ReadKey(entry, "id", id, problem)) {
            error = fmt::format("{}: {}", where, problem);
            return false;
        }
        component->SetEnabled(enabled);
        if (!id.empty()) {
            context_.NameComponent(id, *component, problem);
            if (!problem.empty()) {
                error = fmt::format("{}: {}", where, problem);
                return false;
            }
        }
        // ReadFields takes an object of fields only, so the entry's own keys are left out:
        // {"type": "T", "enabled": false, "speed": 3} becomes {"speed": 3}.
        json fields = json::object();
        for (const auto& [key, value] : entry.items())
            if (!IsOneOf(key, kComponentKeys)) fields[key] = value;
        if (const Result<void> read =
                ReadFields(type->fields, type->fieldOwner(*component), fields, context_, where);
            !read) {
            error = fmt::format("{}: {}", where, read.error);
            return false;
        }
    }
    return true;
}

// Makes the object, then its common values, components and children, depth first in list order. It
// returns null at the first mistake without removing what it made; clearing up is left to the
// callers.
GameObject* Builder::BuildObject(const json& entry, GameObject* parent, std::string& error) {
    const std::string parentPath = parent ? parent->Path() : std::string("(root)");
    if (!entry.is_object()) {
        error = fmt::format("{}: an object below {} must be a JSON object", file_, parentPath);
        return nullptr;
    }
    // Tested first, so an entry with both keys counts as an instance, and "generate" is then
    // refused as an unknown key.
    if (entry.contains("template")) return BuildInstance(entry, parent, error);
    if (entry.contains("generate")) return BuildGenerated(entry, parent, error);

    std::string name = "GameObject";
    std::string problem;
    if (!ReadName(entry, name, problem)) {
        error = fmt::format("{}: an object below {}: {}", file_, parentPath, problem);
        return nullptr;
    }
    // Created before the keys are checked so that the messages below can give the object's full
    // path.
    GameObject* object = world_.CreateObject(name, parent);
    for (const auto& [key, value] : entry.items())
        if (!IsOneOf(key, kObjectKeys)) {
            error = fmt::format("{}: unknown key \"{}\"", Where(*object), key);
            return nullptr;
        }
    if (!ApplyCommon(entry, *object, error)) return nullptr;
    if (entry.contains("components") && !AddComponents(entry["components"], *object, error)) return nullptr;
    if (entry.contains("children")) {
        if (!entry["children"].is_array()) {
            error = fmt::format("{}: \"children\": expected a list", Where(*object));
            return nullptr;
        }
        for (const json& child : entry["children"])
            if (!BuildObject(child, object, error)) return nullptr;
    }
    return object;
}

// Repeats the steps of BuildObject, ApplyCommon and AddComponents without their checks, which
// PlanObject has made. What can still fail is naming an id or reading a field's value. A change to
// the order or effect of those steps has to be made here too, or planned and unplanned templates
// would come out different.
GameObject* Builder::BuildPlanned(const PlannedObject& plan, GameObject* parent, std::string& error) {
    GameObject* object = world_.CreateObject(plan.name, parent);
    object->SetTag(plan.tag ? *plan.tag : object->Tag());
    object->SetLayer(plan.layer.value_or(object->Layer()));
    object->SetStatic(plan.isStatic.value_or(object->MarkedStatic()));
    const bool active = plan.active.value_or(object->ActiveSelf());
    Transform& placement = object->transform();
    if (plan.position) placement.SetLocalPosition(*plan.position);
    if (plan.euler) placement.SetLocalEulerAngles(*plan.euler);
    if (plan.scale) placement.SetLocalScale(*plan.scale);
    if (plan.survives) object->SetSurvivesSceneChange(true);
    std::string problem;
    if (!plan.id.empty()) {
        context_.NameObject(plan.id, *object, problem);
        if (!problem.empty()) {
            error = fmt::format("{}: {}", plan.where, problem);
            return nullptr;
        }
    }
    object->SetActive(active);
    for (const PlannedComponent& planned : plan.components) {
        Component* component = object->AddComponent(planned.type->create());
        component->SetEnabled(planned.enabled);
        if (!planned.id.empty()) {
            context_.NameComponent(planned.id, *component, problem);
            if (!problem.empty()) {
                error = fmt::format("{}: {}", planned.where, problem);
                return nullptr;
            }
        }
        void* owner = planned.type->fieldOwner(*component);
        // Calls each field's reader directly, with no lookup by name and no copy of the entry. The
        // context is still passed along, so references are settled by Finish as on the long way.
        for (const PlannedField& field : planned.fields)
            if (const Result<void> read = field.field->read(owner, *field.value, context_, field.where); !read) {
                error = fmt::format("{}: field \"{}\": {}", planned.where, field.field->name, read.error);
                return nullptr;
            }
    }
    for (const PlannedObject& child : plan.children)
        if (!BuildPlanned(child, object, error)) return nullptr;
    return object;
}

// Builds the template completely, settles its ids, and only then lays the entry's changes over the
// root: name, common values, "set", "childPositions". The changes use this Builder's context, so
// ids in them belong to the file holding the instance.
GameObject* Builder::BuildInstance(const json& entry, GameObject* parent, std::string& error) {
    const std::string parentPath = parent ? parent->Path() : std::string("(root)");
    if (!entry["template"].is_string()) {
        error = fmt::format("{}: below {}: \"template\" must be a template name", file_, parentPath);
        return nullptr;
    }
    const std::string templateName = entry["template"].get<std::string>();
    // Checked before the template is fetched, which is what ends the recursion.
    if (depth_ >= kMaxTemplateDepth) {
        error = fmt::format("{}: template \"{}\" nests too deep (does a template contain itself?)", file_,
                            templateName);
        return nullptr;
    }
    std::string problem;
    ContentDocument document = world_.content().Template(templateName, problem);
    if (!document.json) {
        error = fmt::format("{}: below {}: {}", file_, parentPath, problem);
        return nullptr;
    }
    // Carries the template's file name, so mistakes inside the template are reported against its
    // own file.
    Builder inner(world_, document.fileName, depth_ + 1);
    GameObject* root = inner.BuildObject(*document.json, parent, error);
    if (!root) return nullptr;
    if (!inner.Finish(error)) return nullptr;

    for (const auto& [key, value] : entry.items())
        if (!IsOneOf(key, kInstanceKeys)) {
            error = fmt::format("{}: instance of \"{}\": unknown key \"{}\"", file_, templateName, key);
            return nullptr;
        }
    if (entry.contains("name")) {
        std::string name;
        if (!ReadName(entry, name, problem)) {
            error = fmt::format("{}: instance of \"{}\": {}", file_, templateName, problem);
            return nullptr;
        }
        // FindChild starts from the root, so renaming the root does not affect the child paths
        // used below.
        root->SetName(name);
    }
    if (!ApplyCommon(entry, *root, error)) return nullptr;
    if (entry.contains("set")) {
        if (!entry["set"].is_object()) {
            error = fmt::format("{}: \"set\": expected an object of \"Type.field\": value", Where(*root));
            return nullptr;
        }
        for (const auto& [key, value] : entry["set"].items())
            if (!ApplyOverride(key, value, *root, error)) return nullptr;
    }
    if (entry.contains("childPositions") && !MoveChildren(entry["childPositions"], *root, error))
        return nullptr;
    return root;
}

// A generated entry becomes one object named after it ("name", else the generator's name) holding
// what the generator made, so the generated objects keep their own ids apart from the file's.
GameObject* Builder::BuildGenerated(const json& entry, GameObject* parent, std::string& error) {
    const std::string parentPath = parent ? parent->Path() : std::string("(root)");
    if (!entry["generate"].is_string()) {
        error = fmt::format("{}: below {}: \"generate\" must be a generator name", file_, parentPath);
        return nullptr;
    }
    const std::string generatorName = entry["generate"].get<std::string>();
    const Content::Generator* generator = world_.content().FindGenerator(generatorName);
    if (!generator) {
        error = fmt::format("{}: below {}: no generator named \"{}\"", file_, parentPath, generatorName);
        return nullptr;
    }
    json objects;
    std::string problem;
    // The generator gets the whole entry and may take settings of its own from it, so unknown keys
    // are not refused here as they are for objects and instances.
    if (!(*generator)(entry, world_.content(), objects, problem)) {
        error = fmt::format("{}: {} below {}: {}", file_, generatorName, parentPath, problem);
        return nullptr;
    }
    if (!objects.is_array()) {
        error = fmt::format("{}: {} below {}: made no list of objects", file_, generatorName, parentPath);
        return nullptr;
    }
    std::string name = generatorName;
    if (!ReadName(entry, name, problem)) {
        error = fmt::format("{}: {} below {}: {}", file_, generatorName, parentPath, problem);
        return nullptr;
    }
    GameObject* holder = world_.CreateObject(name, parent);
    if (!ApplyCommon(entry, *holder, error)) return nullptr;
    // Messages about generated objects name the file and the holder: "a.json" with the name "Maze"
    // gives "a.json (Maze)".
    Builder inner(world_, fmt::format("{} ({})", file_, name), depth_ + 1);
    for (const json& object : objects)
        if (!inner.BuildObject(object, holder, error)) return nullptr;
    if (!inner.Finish(error)) return nullptr;
    return holder;
}

bool Builder::MoveChildren(const json& positions, GameObject& root, std::string& error) {
    if (!positions.is_object()) {
        error = fmt::format("{}: \"childPositions\": expected an object of \"child path\": [x, y, z]",
                            Where(root));
        return false;
    }
    for (const auto& [path, value] : positions.items()) {
        GameObject* child = root.FindChild(path);
        if (!child) {
            error = fmt::format("{}: \"childPositions\": no child \"{}\"", Where(root), path);
            return false;
        }
        Vector3 position{};
        std::string problem;
        // Looks the path up again as a key so that ReadKey puts it in the message.
        if (!ReadKey(positions, path.c_str(), position, problem)) {
            error = fmt::format("{}: \"childPositions\": {}", Where(root), problem);
            return false;
        }
        // Relative to the child's direct parent, not the instance's root: "Gun/Barrel" is placed
        // within Gun.
        child->transform().SetLocalPosition(position);
    }
    return true;
}

// Sets one field of one component in the instance. The key is split at its last '.' and at the
// last '/' before that, so a child's name may hold dots but a field's name cannot.
bool Builder::ApplyOverride(const std::string& key, const json& value, GameObject& root, std::string& error) {
    const std::size_t dot = key.rfind('.');
    const std::size_t slash = key.rfind('/', dot);
    if (dot == std::string::npos || dot == 0 || dot + 1 == key.size()) {
        error = fmt::format("{}: \"set\" key \"{}\" must read [child path/]Type.field", Where(root), key);
        return false;
    }
    const std::string childPath = slash == std::string::npos ? "" : key.substr(0, slash);
    // For "Hero/Pivot/Mover.speed" the slash is at 10 and the dot at 16, so the type is the 5
    // characters from 11, "Mover". Without a slash, npos + 1 wraps to 0 and the length is simply
    // `dot`: 5 for "Mover.speed".
    const std::string typeName = key.substr(slash == std::string::npos ? 0 : slash + 1, dot - (slash + 1));
    const std::string fieldName = key.substr(dot + 1);
    GameObject* target = childPath.empty() ? &root : root.FindChild(childPath);
    if (!target) {
        error = fmt::format("{}: \"set\" key \"{}\": no child \"{}\"", Where(root), key, childPath);
        return false;
    }
    const ComponentType* type = TypeRegistry::Global().Find(typeName);
    Component* component = nullptr;
    // The first component of the type takes the value; a second one of the same type on that
    // object cannot be reached by a key. An unknown type gets the same message as a missing
    // component.
    if (type)
        for (const auto& each : target->Components())
            if (TypeRegistry::Global().Find(*each) == type) {
                component = each.get();
                break;
            }
    if (!component) {
        error = fmt::format("{}: \"set\" key \"{}\": no component {} there", Where(*target), key, typeName);
        return false;
    }
    const std::string where = fmt::format("{}, component {}", Where(*target), typeName);
    const Result<void> read =
        ReadFields(type->fields, type->fieldOwner(*component), json{{fieldName, value}}, context_, where);
    if (!read) {
        error = fmt::format("{}: {}", where, read.error);
        return false;
    }
    return true;
}

} // namespace

// Adds the new root objects to `roots` even when it returns false, so the caller has the
// half-built ones in hand.
bool BuildScene(World& world, const std::string& name, std::vector<GameObject*>& roots, std::string& error) {
    ContentDocument document = world.content().Scene(name, error);
    if (!document.json) return false;
    const json& scene = *document.json;
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
        error = fmt::format("{}: a scene is {{\"objects\": [...]}}", document.fileName);
        return false;
    }
    for (const auto& [key, value] : scene.items())
        if (key != "objects") {
            error = fmt::format("{}: unknown key \"{}\"", document.fileName, key);
            return false;
        }
    Builder builder(world, document.fileName, 0);
    // New roots are taken to be appended to world.Roots(), so those from this index on are the
    // scene's.
    const std::size_t firstRoot = world.Roots().size();
    bool ok = true;
    for (const json& entry : scene["objects"])
        if (!builder.BuildObject(entry, nullptr, error)) {
            ok = false;
            break;
        }
    for (std::size_t i = firstRoot; i < world.Roots().size(); ++i)
        roots.push_back(world.Roots()[i].get());
    // After a failed entry Finish is skipped, which keeps that entry's message from being
    // overwritten.
    return ok && builder.Finish(error);
}

// Makes one copy of a template as a root object. On failure it returns null and takes the roots it
// added out of the world again.
GameObject* BuildTemplate(World& world, const std::string& name, std::string& error) {
    ContentDocument document = world.content().Template(name, error);
    if (!document.json) return nullptr;
    Content::TemplatePlan& slot = world.content().TemplatePlanOf(name);
    // Plans again only when the content hands out a different document. A template that cannot be
    // planned leaves a null plan beside its source, so the attempt is not repeated for each copy.
    if (slot.source != document.json) {
        auto plan = std::make_shared<PlannedObject>();
        slot.source = document.json;
        slot.plan = PlanObject(*document.json, document.fileName, "", *plan) ? std::move(plan) : nullptr;
    }
    const std::size_t firstRoot = world.Roots().size();
    // Starts at 1 because the template itself counts as a level, as it would when opened from a
    // scene.
    Builder builder(world, document.fileName, 1);
    // PlannedObject is local to these functions, so the slot cannot name its type. The cast holds
    // only as long as nothing but a PlannedObject is stored there.
    GameObject* root = slot.plan ? builder.BuildPlanned(*static_cast<const PlannedObject*>(slot.plan.get()), nullptr, error)
                                 : builder.BuildObject(*document.json, nullptr, error);
    if (root && builder.Finish(error)) return root;
    // Gathered before the first is destroyed, so the walk does not depend on world.Roots() staying
    // unchanged meanwhile.
    std::vector<GameObject*> partial;
    for (std::size_t i = firstRoot; i < world.Roots().size(); ++i)
        partial.push_back(world.Roots()[i].get());
    for (GameObject* object : partial)
        world.DestroyImmediate(object);
    return nullptr;
}

} // namespace engine
