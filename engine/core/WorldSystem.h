#pragma once
// A service that lives in a World and takes part in its frame (physics, input, UI, audio, a
// renderer). The world calls each hook in the order the systems were added; see World::Step.

namespace engine {

class World;

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void ReadInput() {}       // start of the frame, after the clocks advance
    virtual void FixedStep() {}       // each fixed step, after every FixedUpdate
    virtual void AfterLateUpdate() {} // UI events
    virtual void Render() {}          // world, UI, then full-screen overlays
    virtual void EndFrame() {}        // after the end-of-frame waits
    virtual void SceneUnloading() {}  // before the objects of a scene are destroyed
};

} // namespace engine
