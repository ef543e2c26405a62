#pragma once
// Plays clips from its object: `clip` with Play/PlayDelayed (a restart stops the previous play),
// overlapping one-shots with PlayOneShot, Stop for all of them. It sounds only while enabled and
// active: switching it off stops it, and playOnAwake plays `clip` each time it is switched on.
// `volume` may be written at any time and applies from the next frame or the next play, whichever
// comes first; `spatial` sends the object's position with the sound.

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClipRef.h"
#include "engine/data/FieldTable.h"

#include <vector>

namespace engine {

class Audio;

class AudioSource final : public Component {
public:
    AudioClipRef clip;
    float volume = 1; // 0..1
    bool loop = false;
    bool playOnAwake = false;
    bool spatial = false;

    static void DeclareFields(FieldTable<AudioSource>& table) {
        table.Field("clip", &AudioSource::clip)
            .Field("volume", &AudioSource::volume)
            .Field("loop", &AudioSource::loop)
            .Field("playOnAwake", &AudioSource::playOnAwake)
            .Field("spatial", &AudioSource::spatial);
    }

    void Play() { PlayDelayed(0); }
    void PlayDelayed(double seconds);
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1);
    void Stop();
    // Whether anything of this source is sounding or waiting out its delay.
    bool IsPlaying() const;
    // Seconds into `clip` of the current Play (0 while delayed or stopped).
    double PlaybackTime() const;
    void SetVolume(float value);

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    struct Voice {
        VoiceId id = 0;
        float volumeScale = 1;
    };
    bool StartVoice(const AudioClip& played, float volumeScale, bool looping, double delay, Voice& voice);
    void ApplyVolume();
    void ForgetEnded();

    Voice main_;
    double mainStartedAt_ = 0; // real time the clip becomes audible
    double mainLength_ = 0;
    std::vector<Voice> oneShots_;
    float appliedVolume_ = 1;
};

} // namespace engine
