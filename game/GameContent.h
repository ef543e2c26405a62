#pragma once
// The game's own ways of writing content: levels drawn as text, the sound libraries kept in one
// file, and the item table whose rows become the items' templates. A Content that the game loads
// from needs these added once; a mistake in the item table is logged as an error.

namespace engine {
class Content;
}

namespace game {

void AddGameGenerators(engine::Content& content);

} // namespace game
