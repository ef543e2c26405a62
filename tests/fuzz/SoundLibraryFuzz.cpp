// Fuzz target for the sound library file: any text becomes the audio manager's three libraries
// or is refused, and the libraries that are built make their name tables as at start-up.

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "tests/fuzz/FuzzContent.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::ShippedContent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Content& content = fuzzing::ShippedContent();
    content.AddFile("audio/fuzz.json", std::string(reinterpret_cast<const char*>(data), size));
    fuzzing::SetFuzzScene({{"generate", "AudioManager"}, {"file", "audio/fuzz.json"}});
    {
        engine::World world(content);
        world.System<engine::Audio>().UseBackend<engine::RecordingAudioBackend>();
        world.LoadSceneNow("Fuzz"); // the libraries' Awake fills their tables
    }
    engine::Log::Clear();
    return 0;
}
