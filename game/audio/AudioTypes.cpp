/*
 * Registers the audio manager and its three libraries under the type names that the sound library
 * generator writes into its objects.
 */
#include "engine/data/TypeRegistry.h"
#include "game/Registration.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundLibrary.h"

namespace game {

void RegisterAudioTypes(engine::TypeRegistry& registry) {
    registry.Add<AudioManager>("AudioManager");
    registry.Add<SoundLibrary>("SoundLibrary");
    registry.Add<MusicLibrary>("MusicLibrary");
    registry.Add<AmbientLibrary>("AmbientLibrary");
}

} // namespace game
