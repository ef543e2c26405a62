/*
 * Plays sounds by name: a library on the same object turns the name into a clip, which then plays
 * on one of three child sources or at a point in the world. Awake has to run first, since it finds
 * the libraries and makes the sources; without them the play calls return silently. Fades run as
 * sequences over several frames and write to the source directly, so the channel volume fields
 * keep their values.
 */
#include "game/audio/AudioManager.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "game/audio/SoundLibrary.h"

namespace game {

void AudioManager::DeclareFields(engine::FieldTable<AudioManager>& table) {
    table.Field("masterVolume", &AudioManager::masterVolume)
        .Field("musicVolume", &AudioManager::musicVolume)
        .Field("ambientVolume", &AudioManager::ambientVolume)
        .Field("fxVolume", &AudioManager::fxVolume)
        .Field("MusicIsLooping", &AudioManager::MusicIsLooping)
        .Field("AmbientIsLooping", &AudioManager::AmbientIsLooping);
}

void AudioManager::Awake() {
    // A second manager removes its own object and leaves before touching Instance, so the first
    // one and its sources stay in use.
    if (Instance && Instance.Get() != this) {
        world().DestroyImmediate(&gameObject());
        return;
    }
    Instance = this;
    soundLibrary = GetComponent<SoundLibrary>();
    musicLibrary = GetComponent<MusicLibrary>();
    ambientLibrary = GetComponent<AmbientLibrary>();
    fxSource = MakeSource("2D fx source", false);
    musicSource = MakeSource("Music source", MusicIsLooping);
    ambientSource = MakeSource("Ambient source", AmbientIsLooping);
    // The sources exist by now, so these calls pass the volumes from the fields on to them. Each
    // field is given its own value and does not change.
    SetVolume(masterVolume, AudioChannel::Master);
    SetVolume(fxVolume, AudioChannel::fx);
    SetVolume(musicVolume, AudioChannel::Music);
    SetVolume(ambientVolume, AudioChannel::Ambient);
}

engine::AudioSource* AudioManager::MakeSource(const char* name, bool loop) {
    engine::GameObject* child = world().CreateObject(name, &gameObject());
    auto* source = child->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->loop = loop;
    return source;
}

// Stores the new value, then sets all three sources again, because a change of the master volume
// affects each of them. With master at 0.5 and music at 0.8 the music source gets 0.4.
void AudioManager::SetVolume(float volumePercent, AudioChannel channel) {
    switch (channel) {
    case AudioChannel::Master:
        masterVolume = volumePercent;
        break;
    case AudioChannel::Music:
        musicVolume = volumePercent;
        break;
    case AudioChannel::Ambient:
        ambientVolume = volumePercent;
        break;
    case AudioChannel::fx:
        fxVolume = volumePercent;
        break;
    }
    if (fxSource) fxSource->SetVolume(masterVolume * fxVolume);
    if (musicSource) musicSource->SetVolume(masterVolume * musicVolume);
    if (ambientSource) ambientSource->SetVolume(masterVolume * ambientVolume);
}

void AudioManager::PlaySound2D(std::string_view soundName) {
    if (!soundLibrary || !fxSource) return;
    const engine::AudioClipRef clip = soundLibrary->GetClipFromName(soundName);
    if (!clip.Empty()) fxSource->PlayOneShot(clip, masterVolume * fxVolume);
}

void AudioManager::PlaySound3D(std::string_view soundName, const engine::Vector3& soundPosition) {
    if (!soundLibrary) return;
    const engine::AudioClipRef clip = soundLibrary->GetClipFromName(soundName);
    if (!clip.Empty())
        world().System<engine::Audio>().PlayClipAtPoint(clip, soundPosition, fxVolume * masterVolume);
}

void AudioManager::PlayMusic(std::string_view musicName, float delay) {
    if (!musicLibrary || !musicSource) return;
    const engine::AudioClipRef clip = musicLibrary->GetClipFromName(musicName);
    // An unknown name returns before the source is touched, so the current track stays.
    if (clip.Empty()) return;
    musicSource->clip = clip;
    musicSource->PlayDelayed(delay);
}

void AudioManager::StopMusic() {
    if (musicSource) musicSource->Stop();
}

void AudioManager::PlayAmbient(std::string_view ambientName, float delay) {
    if (!ambientLibrary || !ambientSource) return;
    const engine::AudioClipRef clip = ambientLibrary->GetClipFromName(ambientName);
    if (clip.Empty()) return;
    ambientSource->clip = clip;
    ambientSource->PlayDelayed(delay);
}

void AudioManager::StopAmbient() {
    if (ambientSource) ambientSource->Stop();
}

void AudioManager::FadeOutMusic() {
    StartSequence(FadeOut(musicSource, 1, true));
}

void AudioManager::FadeOutAmbient() {
    StartSequence(FadeOut(ambientSource, 1, false));
}

// Music stops at the end and gets its volume back for the next track; ambient stays playing at
// silence until the next SetVolume.
engine::Sequence AudioManager::FadeOut(engine::Ref<engine::AudioSource> source, float duration,
                                       bool stopAtEnd) {
    if (!source) co_return;
    // The fade starts from the source's present volume, which is also the one restored after a
    // stop.
    const float startVolume = source->volume;
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += Time().Delta();
        // The source can disappear while the sequence waits for the next frame, so it is tested
        // again on each pass.
        if (!source) co_return;
        // The last frame usually overshoots: at 1.02 of 1 second the min holds the factor at 0
        // instead of -0.02.
        source->SetVolume(startVolume * (1 - std::min(elapsed / duration, 1.0f)));
        co_await engine::NextFrame();
    }
    if (stopAtEnd && source) {
        // Stopping comes first, or the old track could be heard again at the restored volume.
        source->Stop();
        source->SetVolume(startVolume);
    }
}

} // namespace game
