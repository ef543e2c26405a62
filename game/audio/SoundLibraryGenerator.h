#pragma once
// The sound libraries are kept in one file of their own (content/audio/sounds.json) rather than
// inside every scene: {"generate": "AudioManager", "file": "audio/sounds.json"} in a scene makes
// the audio manager object with its three libraries filled from it.

namespace engine {
class Content;
}

namespace game {

void AddSoundLibraryGenerator(engine::Content& content);

} // namespace game
