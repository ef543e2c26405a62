#pragma once
// Pictures of the levels for their authors: one PNG a level and one of the whole world, drawn
// from the built Dungeon as the route solver sees it. Walls, floors (darker where no search
// reached), doors by kind, traps, items, containers, enemies, secrets, experience spots,
// teleporters, stairs and drops with a line to where they lead, and the solver's route, in
// colours a legend names. No window is needed.

#include <filesystem>
#include <string>

namespace engine {
class World;
}

namespace game {

// Loads the Dungeon into `world` and writes LEVELKEY.png for every level and world.png into
// `folder` (made if missing); false with the reason when it cannot.
bool WriteLevelPictures(engine::World& world, const std::filesystem::path& folder, std::string& error);

} // namespace game
