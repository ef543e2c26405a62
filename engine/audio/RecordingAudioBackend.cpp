/*
 * Adds a log to the silent backend, which still does the timekeeping. StartVoice appends an entry
 * once the base has accepted the voice, and the base's hooks later fill in its volume changes and
 * its end. Times come from the base's Now(), so they move only when the backend is advanced.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Clock.h"

namespace engine {

VoiceId RecordingAudioBackend::StartVoice(const VoiceStart& start) {
    const VoiceId id = SilentAudioBackend::StartVoice(start);
    // The base refuses a null clip with 0, so the clip can be read below.
    if (id == 0) return 0;
    PlayedVoice entry;
    entry.id = id;
    entry.clip = start.clip->name;
    entry.sourceName = start.sourceName;
    entry.sourceObjectId = start.sourceObjectId;
    entry.volume = start.volume;
    entry.loop = start.loop;
    entry.delay = start.delaySeconds;
    entry.position = start.position;
    entry.startedAt = Now();
    log_.push_back(std::move(entry));
    return id;
}

std::vector<const PlayedVoice*> RecordingAudioBackend::Played(std::string_view clip) const {
    std::vector<const PlayedVoice*> found;
    // The pointers lead into the log itself, so they hold only until another voice is logged or
    // the log is cleared.
    for (const PlayedVoice& entry : log_)
        if (entry.clip == clip && !entry.stoppedBeforeAudible) found.push_back(&entry);
    return found;
}

PlayedVoice* RecordingAudioBackend::Entry(VoiceId voice) {
    // Searches from the newest entry back. Null is a normal result: a voice may outlive its entry
    // after Clear().
    for (auto it = log_.rbegin(); it != log_.rend(); ++it)
        if (it->id == voice) return &*it;
    return nullptr;
}

void RecordingAudioBackend::VoiceEnded(VoiceId voice, bool stopped) {
    if (PlayedVoice* entry = Entry(voice)) {
        entry->endedAt = Now();
        entry->stopped = stopped;
        // Started at 2 with a delay of 1, a voice is audible from 3: stopping it at 2.5 sets this,
        // stopping it at 3 does not.
        entry->stoppedBeforeAudible = stopped && Now() + kClockTolerance < entry->AudibleFrom();
    }
}

void RecordingAudioBackend::VoiceVolumeChanged(VoiceId voice, float volume) {
    if (PlayedVoice* entry = Entry(voice)) entry->volumeChanges.push_back(volume);
}

} // namespace engine
