#pragma once
// A backend with no device: voices keep time (delay, then the clip's length; loops forever) so
// that sources report playing and finishing as they would with sound.

#include "engine/audio/AudioBackend.h"

#include <unordered_map>

namespace engine {

class SilentAudioBackend : public AudioBackend {
public:
    VoiceId StartVoice(const VoiceStart& start) override;
    void SetVoiceVolume(VoiceId voice, float volume) override;
    void StopVoice(VoiceId voice) override;
    bool IsVoicePlaying(VoiceId voice) const override { return voices_.contains(voice); }
    void Advance(double realSeconds) override;

    // Seconds the backend has been advanced in all.
    double Now() const { return now_; }

protected:
    // Hooks for a backend that records what happened.
    virtual void VoiceEnded(VoiceId, bool /*stopped*/) {}
    virtual void VoiceVolumeChanged(VoiceId, float) {}

private:
    struct Voice {
        double endsAt; // backend time; infinite for a loop
    };
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId nextId_ = 1;
    double now_ = 0;
};

} // namespace engine
