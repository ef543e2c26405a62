// Fuzz target for the sound library file: any text becomes the audio manager's three libraries
// or is refused, and the libraries that are built make their name tables as at start-up. A
// refused file is logged as an error, and each name table holds every group of its library under
// a name of its own unless a name used twice was logged.

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "game/audio/SoundLibrary.h"
#include "tests/fuzz/FuzzContent.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

template <class Library> void CheckNames(const engine::World& world) {
    for (const Library* library : world.FindObjectsOfType<Library>()) {
        std::size_t groups = 0;
        if constexpr (requires { library->soundGroups; }) groups = library->soundGroups.size();
        if constexpr (requires { library->musicGroups; }) groups = library->musicGroups.size();
        if constexpr (requires { library->ambientGroups; }) groups = library->ambientGroups.size();
        if (library->groupDictionary.size() != groups &&
            !engine::Log::Contains(engine::LogLevel::Error, "is used twice"))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::ShippedContent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::Clear();
    engine::Content& content = fuzzing::ShippedContent();
    content.AddFile("audio/fuzz.json", std::string(reinterpret_cast<const char*>(data), size));
    fuzzing::SetFuzzScene({{"generate", "AudioManager"}, {"file", "audio/fuzz.json"}});
    {
        engine::World world(content);
        world.System<engine::Audio>().UseBackend<engine::RecordingAudioBackend>();
        // The libraries' Awake fills their tables.
        if (!world.LoadSceneNow("Fuzz")) {
            if (engine::Log::Count(engine::LogLevel::Error) == 0) std::abort();
        } else {
            CheckNames<game::SoundLibrary>(world);
            CheckNames<game::MusicLibrary>(world);
            CheckNames<game::AmbientLibrary>(world);
        }
    }
    engine::Log::Clear();
    return 0;
}
