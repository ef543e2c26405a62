/*
 * Keeps a table of voices and the time each one ends, so a voice counts as playing exactly while
 * it is in the table. StopVoice and Advance remove voices and then call the VoiceEnded hook, so
 * each voice ends once.
 */
#include "engine/audio/SilentAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Clock.h"

#include <limits>
#include <vector>

namespace engine {

VoiceId SilentAudioBackend::StartVoice(const VoiceStart& start) {
    if (!start.clip) return 0;
    const VoiceId id = nextId_++;
    // Started at 1 with a delay of 0.5 and a 2 s clip, a voice ends at 3.5.
    const double endsAt = start.loop ? std::numeric_limits<double>::infinity()
                                     : now_ + std::max(0.0, start.delaySeconds) + start.clip->length;
    voices_.emplace(id, Voice{endsAt});
    return id;
}

void SilentAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
    if (voices_.contains(voice)) VoiceVolumeChanged(voice, volume);
}

void SilentAudioBackend::StopVoice(VoiceId voice) {
    if (voices_.erase(voice)) VoiceEnded(voice, true);
}

void SilentAudioBackend::Advance(double realSeconds) {
    now_ += realSeconds;
    // Ended ids are collected first because erasing inside the loop over the map would invalidate
    // its iterator.
    std::vector<VoiceId> ended;
    for (const auto& [id, voice] : voices_)
        if (voice.endsAt <= now_ + kClockTolerance) ended.push_back(id);
    for (VoiceId id : ended) {
        voices_.erase(id);
        VoiceEnded(id, false);
    }
}

} // namespace engine
