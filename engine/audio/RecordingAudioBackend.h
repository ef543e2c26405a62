#pragma once
// A silent backend that keeps a log of every voice: what played, from which source, at what
// volume, looping or not, after what delay, and when it started and ended (backend seconds, which
// follow the world's real clock). Tests read the log.

#include "engine/audio/SilentAudioBackend.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct PlayedVoice {
    VoiceId id = 0;
    std::string clip;
    std::string sourceName;
    std::uint64_t sourceObjectId = 0;
    float volume = 1; // as started
    std::vector<float> volumeChanges;
    bool loop = false;
    double delay = 0;
    std::optional<Vector3> position;
    double startedAt = 0;              // when asked to play
    std::optional<double> endedAt;     // when it finished or was stopped
    bool stopped = false;              // ended by StopVoice rather than by itself
    bool stoppedBeforeAudible = false; // stopped while still waiting out its delay: never heard
    double AudibleFrom() const { return startedAt + delay; }
};

class RecordingAudioBackend final : public SilentAudioBackend {
public:
    VoiceId StartVoice(const VoiceStart& start) override;

    const std::vector<PlayedVoice>& Log() const { return log_; }
    // Entries for one clip name that were heard or may still be, in the order they started. Log()
    // also keeps the voices stopped before their delay ran out.
    std::vector<const PlayedVoice*> Played(std::string_view clip) const;
    void Clear() { log_.clear(); }

private:
    void VoiceEnded(VoiceId voice, bool stopped) override;
    void VoiceVolumeChanged(VoiceId voice, float volume) override;
    PlayedVoice* Entry(VoiceId voice);

    std::vector<PlayedVoice> log_;
};

} // namespace engine
