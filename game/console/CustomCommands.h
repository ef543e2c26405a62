#pragma once
// The developer console's commands on scene objects: SPAWN makes a named object of a primitive
// shape five units in front of the main camera, DESTROY removes an active object by its exact
// name. The component puts them in the world's console table when it wakes.

#include "engine/core/Component.h"
#include "engine/render/MeshRenderer.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace game {

class CustomCommands : public engine::Component {
public:
    using Arguments = std::vector<std::string>;

    static constexpr float kSpawnDistance = 5;

    static std::string Spawn(engine::World& world, const Arguments& args);
    static std::string DestroyObject(engine::World& world, const Arguments& args);

    // One of the engine's primitive shapes by name, any case: Sphere, Capsule, Cylinder, Cube,
    // Plane, Quad.
    static std::optional<engine::MeshShape> ParsePrimitiveType(std::string_view name);

    void Awake() override;
};

} // namespace game
