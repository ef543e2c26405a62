#pragma once
// Every game sound goes through here by name: effects played flat, a music track, an ambient
// loop. Three sources, one per kind, and four volume channels; music and ambient fade out.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"

#include <string>

namespace game {

class SoundLibrary;
class MusicLibrary;
class AmbientLibrary;

class AudioManager : public engine::Component {
public:
    enum class AudioChannel { Master = 0, Music = 1, Ambient = 2, fx = 3 };

    static inline engine::Ref<AudioManager> Instance;

    float masterVolume = 1;
    float musicVolume = 1;
    float ambientVolume = 1;
    float fxVolume = 1;
    bool MusicIsLooping = true;
    bool AmbientIsLooping = true;
    engine::Ref<engine::AudioSource> fxSource;
    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::AudioSource> ambientSource;
    engine::Ref<SoundLibrary> soundLibrary;
    engine::Ref<MusicLibrary> musicLibrary;
    engine::Ref<AmbientLibrary> ambientLibrary;

    static void DeclareFields(engine::FieldTable<AudioManager>& table);

    void SetVolume(float volumePercent, AudioChannel channel);
    void PlaySound2D(std::string_view soundName);
    void PlaySound3D(std::string_view soundName, const engine::Vector3& soundPosition);
    void PlayMusic(std::string_view musicName, float delay);
    void StopMusic();
    void PlayAmbient(std::string_view ambientName, float delay);
    void StopAmbient();
    void FadeOutMusic();
    void FadeOutAmbient();

    void Awake() override;

private:
    engine::AudioSource* MakeSource(const char* name, bool loop);
    engine::Sequence FadeOut(engine::Ref<engine::AudioSource> source, float duration, bool stopAtEnd);
};

} // namespace game
