#pragma once
// The world's sound output: owns the backend (silent until one is given), keeps it in step with
// the frame's real time (sound plays on, whatever the time scale), and plays positioned one-shots
// on temporary "One shot audio" objects that are destroyed when their clip ends.

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClipRef.h"
#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"

#include <memory>
#include <vector>

namespace engine {

class AudioSource;
class GameObject;
class World;

class Audio final : public WorldSystem {
public:
    explicit Audio(World& world);
    ~Audio() override;

    // Replaces the backend; voices of the old one are dropped.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    template <class Backend, class... Args> Backend& UseBackend(Args&&... args) {
        auto backend = std::make_unique<Backend>(std::forward<Args>(args)...);
        Backend& used = *backend;
        SetBackend(std::move(backend));
        return used;
    }
    AudioBackend& Backend() { return *backend_; }

    // Plays the clip once at a world point; false when the clip is unknown.
    bool PlayClipAtPoint(const AudioClipRef& clip, const Vector3& position, float volume = 1);

    // Advances the backend by the frame's real time, then clears away finished one-shot objects.
    void ReadInput() override;

private:
    struct OneShot {
        Ref<GameObject> object;
        Ref<AudioSource> source;
    };
    World& world_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<OneShot> oneShots_;
};

} // namespace engine
