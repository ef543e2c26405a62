#pragma once
// Tells the data loader every component type of the game, folder by folder.

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterGameTypes(engine::TypeRegistry& registry);

} // namespace game
