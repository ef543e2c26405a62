#pragma once
// What the Audio system asks of a sound device: start a voice playing a clip, change its volume,
// stop it, ask whether it still sounds. Voices are numbered by the backend (never 0) and are
// forgotten once stopped or finished; calls with an unknown id do nothing.

#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct AudioClip;

using VoiceId = std::uint32_t;

struct VoiceStart {
    const AudioClip* clip = nullptr; // lives as long as the AudioClips library that holds it
    float volume = 1;                // 0..1, already multiplied by any one-shot scale
    bool loop = false;
    double delaySeconds = 0;          // silence before the clip starts
    std::optional<Vector3> position;  // a positioned one-shot; none for flat (2D) sound
    std::uint64_t sourceObjectId = 0; // Object::InstanceId of the source's object, for logs
    std::string sourceName;           // the source object's path, for logs
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts a voice; 0 when it cannot (no clip, device gone). Called on the main thread.
    virtual VoiceId StartVoice(const VoiceStart& start) = 0;
    virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;
    virtual void StopVoice(VoiceId voice) = 0;
    // False once the voice has ended by itself or been stopped.
    virtual bool IsVoicePlaying(VoiceId voice) const = 0;
    // Once per frame with the frame's real length, so backends without a clock can keep time.
    virtual void Advance(double realSeconds) { (void)realSeconds; }
};

} // namespace engine
