/*
 * Adds two scene-editing commands to the developer console. Awake registers handlers that carry
 * only the world, and these pass the typed words to the static Spawn and DestroyObject. Both
 * return the text of the reply, whether they succeed or refuse. A single shape table serves for
 * parsing the typed shape and for naming it in the answer.
 */
#include "game/console/CustomCommands.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/services/DeveloperConsole.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fmt/format.h>
#include <utility>

namespace game {

namespace {

using engine::MeshShape;

// The shapes as the console names them, in the order its help lists them.
constexpr std::array<std::pair<MeshShape, std::string_view>, 6> kPrimitiveTypes{{
    {MeshShape::Sphere, "Sphere"},
    {MeshShape::Capsule, "Capsule"},
    {MeshShape::Cylinder, "Cylinder"},
    {MeshShape::Cube, "Cube"},
    {MeshShape::Plane, "Plane"},
    {MeshShape::Quad, "Quad"},
}};

// The sizes are compared first because std::equal reads as many characters from b as a has. The
// casts to unsigned char matter because std::tolower is undefined for negative values other than
// EOF.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view PrimitiveName(MeshShape shape) {
    for (const auto& [each, name] : kPrimitiveTypes)
        if (each == shape) return name;
    // Reached for a shape outside the table, such as Box.
    return "?";
}

// A primitive comes with the collider that fits it best among those the engine has.
void AddPrimitiveCollider(engine::GameObject& object, MeshShape shape) {
    // Box has a case here though the table does not offer it, so a typed name never leads to it.
    switch (shape) {
    case MeshShape::Sphere:
        object.AddComponent<engine::SphereCollider>();
        break;
    case MeshShape::Capsule:
    case MeshShape::Cylinder:
        // Twice as tall as wide, for the two upright shapes.
        object.AddComponent<engine::BoxCollider>()->size = {1, 2, 1};
        break;
    case MeshShape::Cube:
    case MeshShape::Box:
        object.AddComponent<engine::BoxCollider>();
        break;
    case MeshShape::Plane:
        // Flat along y, as a floor lies; the quad below is flat along z, as a wall stands.
        object.AddComponent<engine::BoxCollider>()->size = {1, 0, 1};
        break;
    case MeshShape::Quad:
        object.AddComponent<engine::BoxCollider>()->size = {1, 1, 0};
        break;
    }
}

// Searches depth first, a parent before its children, and returns the first match. A dead or
// inactive object ends the search of its whole branch, so nothing beneath it is found.
engine::GameObject* FindActiveNamed(engine::GameObject& object, std::string_view name) {
    if (!object.IsAlive() || !object.ActiveInHierarchy()) return nullptr;
    if (object.Name() == name) return &object;
    for (const auto& child : object.Children())
        if (engine::GameObject* found = FindActiveNamed(*child, name)) return found;
    return nullptr;
}

} // namespace

void CustomCommands::Awake() {
    // The lambdas below capture this reference, which binds them to the World itself and not to a
    // local of Awake. They stay valid after Awake returns for as long as that world lives.
    engine::World& gameWorld = world();
    engine::ConsoleCommands& commands = gameWorld.System<engine::DeveloperConsole>().Commands();
    // The commands hold nothing of this component, so the table made by the first scene serves
    // every later one.
    if (!commands.Has("SPAWN"))
        commands.Register(
            "SPAWN",
            "Spawn a named game object of a primitive shape 5 units in front of the main camera "
            "(shapes: Sphere, Capsule, Cylinder, Cube, Plane, Quad)",
            "SPAWN name primitiveType",
            [&gameWorld](const Arguments& args) { return Spawn(gameWorld, args); });
    // Each command is checked by itself, so one already in the table does not keep the other from
    // being added.
    if (!commands.Has("DESTROY"))
        commands.Register("DESTROY", "Destroy the specified game object by name.", "DESTROY gameobject",
                          [&gameWorld](const Arguments& args) { return DestroyObject(gameWorld, args); });
}

std::optional<MeshShape> CustomCommands::ParsePrimitiveType(std::string_view name) {
    for (const auto& [shape, shapeName] : kPrimitiveTypes)
        if (SameIgnoringCase(name, shapeName)) return shape;
    return std::nullopt;
}

// The arguments hold the words after the command: the name first, then the shape; further words
// are ignored. Everything that can be refused is checked before CreateObject, so a refused command
// leaves no half-built object in the scene.
std::string CustomCommands::Spawn(engine::World& world, const Arguments& args) {
    if (args.size() < 2) return world.System<engine::DeveloperConsole>().Commands().HelpText("SPAWN");
    const std::optional<MeshShape> shape = ParsePrimitiveType(args[1]);
    if (!shape) return "Invalid primitive type specified: " + args[1];
    const engine::Camera* camera = engine::Camera::Main(world);
    if (!camera) return "There is no main camera to spawn in front of";
    const engine::Transform& view = camera->transform();
    engine::GameObject* spawned = world.CreateObject(args[0]);
    spawned->AddComponent<engine::MeshRenderer>()->mesh = *shape;
    AddPrimitiveCollider(*spawned, *shape);
    // With the camera at (0, 2, 0) looking along (0, 0, 1), the object lands at (0, 2, 5).
    spawned->transform().SetPosition(view.Position() + kSpawnDistance * view.Forward());
    return fmt::format("Spawned a new {} named {}.", PrimitiveName(*shape), args[0]);
}

// The name must match exactly, case included, unlike the shape names of SPAWN.
std::string CustomCommands::DestroyObject(engine::World& world, const Arguments& args) {
    if (args.empty()) return world.System<engine::DeveloperConsole>().Commands().HelpText("DESTROY");
    const std::string& name = args[0];
    for (const auto& root : world.Roots())
        if (engine::GameObject* found = FindActiveNamed(*root, name)) {
            // The return right after this limits the command to one object, even if several share
            // the name, and leaves the loop over the roots once the scene has been changed.
            world.Destroy(found);
            return "Destroyed game object " + name + ".";
        }
    return "No game object named " + name + ".";
}

} // namespace game
