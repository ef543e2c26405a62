#pragma once
// The game's own ways of writing content: levels drawn as text, and the sound libraries kept
// in one file. A Content that the game loads from needs these added once.

namespace engine {
class Content;
}

namespace game {

void AddGameGenerators(engine::Content& content);

} // namespace game
