/*
 * Starts voices on the world's audio backend and keeps their ids, one for the main clip and a list
 * for one-shots. Every play goes through StartVoice, which works out the volume and position at
 * that moment; later volume changes reach sounding voices through ApplyVolume, called each frame
 * and before each new play. Update also drops one-shots the backend no longer reports as playing,
 * and OnDisable stops everything.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <cmath>

namespace engine {

bool AudioSource::StartVoice(const AudioClip& played, float volumeScale, bool looping, double delay,
                             Voice& voice) {
    VoiceStart start;
    start.clip = &played;
    // The two factors are clamped separately and then multiplied: a volume of 0.5 with a scale of
    // 0.5 starts at 0.25.
    start.volume = Clamp01(volume) * Clamp01(volumeScale);
    start.loop = looping;
    start.delaySeconds = std::max(0.0, delay);
    if (spatial) start.position = transform().Position();
    start.sourceObjectId = gameObject().InstanceId();
    start.sourceName = gameObject().Path();
    voice.id = world().System<Audio>().Backend().StartVoice(start);
    voice.volumeScale = volumeScale;
    // Id 0 means that no voice was started, which is why callers test an id before using it.
    return voice.id != 0;
}

void AudioSource::PlayDelayed(double seconds) {
    if (!IsActiveAndEnabled()) {
        Log::Warningf("\"{}\": an audio source that is switched off cannot play", gameObject().Path());
        return;
    }
    const AudioClip* played = clip.Resolve(world());
    // The old play is stopped even when the new clip was not found, so a failed Play leaves the
    // main voice silent. One-shots go on.
    if (main_.id) world().System<Audio>().Backend().StopVoice(main_.id);
    main_ = Voice{};
    ApplyVolume(); // one-shots still sounding take a volume written since the last frame
    if (!played) return;
    if (StartVoice(*played, 1, loop, seconds, main_)) {
        // Real time is used, so timeScale does not affect the playback position. A start at 10 s
        // with a delay of 2 gives 12.
        mainStartedAt_ = world().Time().realTime + std::max(0.0, seconds);
        mainLength_ = played->length;
    }
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (!IsActiveAndEnabled()) {
        Log::Warningf("\"{}\": an audio source that is switched off cannot play", gameObject().Path());
        return;
    }
    const AudioClip* played = oneShot.Resolve(world());
    if (!played) return;
    // Clearing ended voices here as well as in Update keeps the list short when many one-shots are
    // started between frames.
    ForgetEnded();
    ApplyVolume(); // voices already sounding take a volume written since the last frame
    Voice voice;
    if (StartVoice(*played, volumeScale, false, 0, voice)) oneShots_.push_back(voice);
}

void AudioSource::Stop() {
    Audio* audio = world().FindSystem<Audio>();
    if (!audio) return;
    if (main_.id) audio->Backend().StopVoice(main_.id);
    for (const Voice& voice : oneShots_)
        audio->Backend().StopVoice(voice.id);
    main_ = Voice{};
    oneShots_.clear();
}

bool AudioSource::IsPlaying() const {
    Audio* audio = world().FindSystem<Audio>();
    if (!audio) return false;
    if (main_.id && audio->Backend().IsVoicePlaying(main_.id)) return true;
    for (const Voice& voice : oneShots_)
        if (audio->Backend().IsVoicePlaying(voice.id)) return true;
    return false;
}

double AudioSource::PlaybackTime() const {
    Audio* audio = world().FindSystem<Audio>();
    if (!main_.id || !audio || !audio->Backend().IsVoicePlaying(main_.id)) return 0;
    // Negative while the delay runs, hence the floor of 0.
    const double elapsed = std::max(0.0, world().Time().realTime - mainStartedAt_);
    if (mainLength_ <= 0) return 0;
    // Five seconds into a 2 s clip gives 1 when looping and 2 when not.
    return loop ? std::fmod(elapsed, mainLength_) : std::min(elapsed, mainLength_);
}

void AudioSource::SetVolume(float value) {
    volume = value;
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    // Compares with the last value sent, so the backend is called only after a change. Calling
    // this before a new voice starts also means that voice is not sent its own starting volume
    // again.
    if (volume == appliedVolume_) return;
    appliedVolume_ = volume;
    Audio* audio = world().FindSystem<Audio>();
    if (!audio) return;
    if (main_.id) audio->Backend().SetVoiceVolume(main_.id, Clamp01(volume));
    for (const Voice& voice : oneShots_)
        audio->Backend().SetVoiceVolume(voice.id, Clamp01(volume) * Clamp01(voice.volumeScale));
}

void AudioSource::ForgetEnded() {
    Audio* audio = world().FindSystem<Audio>();
    if (!audio) return;
    std::erase_if(oneShots_, [&](const Voice& voice) { return !audio->Backend().IsVoicePlaying(voice.id); });
}

void AudioSource::OnEnable() {
    if (playOnAwake && !clip.Empty()) Play();
}

void AudioSource::Update() {
    ApplyVolume();
    ForgetEnded();
}

void AudioSource::OnDisable() {
    Stop();
}

} // namespace engine
