/*
 * Keeps a backend that is never null, with silence as the fallback, and a list of one-shot sounds.
 * PlayClipAtPoint adds a temporary object to that list, and ReadInput advances the backend before
 * removing the objects whose source has stopped.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/World.h"

namespace engine {

Audio::Audio(World& world) : world_(world), backend_(std::make_unique<SilentAudioBackend>()) {}

Audio::~Audio() = default;

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

bool Audio::PlayClipAtPoint(const AudioClipRef& clip, const Vector3& position, float volume) {
    // Checked first, so an unknown clip leaves no object behind.
    if (!clip.Resolve(world_)) return false;
    GameObject* object = world_.CreateObject("One shot audio");
    object->transform().SetPosition(position);
    auto* source = object->AddComponent<AudioSource>();
    source->clip = clip;
    source->volume = Clamp01(volume);
    source->spatial = true;
    source->Play();
    oneShots_.push_back({object, source});
    return true;
}

void Audio::ReadInput() {
    backend_->Advance(world_.Time().realDeltaTime);
    std::erase_if(oneShots_, [&](const OneShot& shot) {
        if (shot.source && shot.source->IsPlaying()) return false;
        // The object may already be gone, in which case only the list entry is dropped.
        if (GameObject* object = shot.object.Get()) world_.Destroy(object);
        return true;
    });
}

} // namespace engine
