#pragma once
// A piece of behaviour on a GameObject. The world calls its lifecycle in a fixed order:
// Awake when its object first becomes active (scene load or instantiation), OnEnable/OnDisable as
// it becomes active-and-enabled or stops being so, Start just before its first Update, then
// Update, LateUpdate and FixedUpdate, the trigger callbacks, and OnDestroy when it is destroyed.

#include "engine/core/Clock.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Sequence.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Transform;
class World;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    const Clock& Time() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // False only while it is being made, before it is added to an object.
    bool HasObject() const { return owner_ != nullptr; }

    // The registered type name ("Door"), or the C++ name if the type is not registered.
    std::string TypeName() const;

    // This component's own dice, made at the first throw from the world's seed, its type and its
    // object's path (see World::NewDice): what others throw never changes them.
    Random& Dice();

    // Runs the sequence at once up to its first wait; it then lives until it ends, is stopped,
    // this component is destroyed or its object is deactivated.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle sequence);
    void StopAllSequences();

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A type that does not override one of these three is left out of that pass from its first
    // call on: the world holds tens of thousands of components, most of them with none of them.
    virtual void Update() { emptyPasses_ |= kNoUpdate; }
    virtual void LateUpdate() { emptyPasses_ |= kNoLateUpdate; }
    virtual void FixedUpdate() { emptyPasses_ |= kNoFixedUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

private:
    friend class GameObject;
    friend class World;
    friend class SequenceScheduler;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // OnEnable ran more recently than OnDisable
    bool destroyed_ = false;
    static constexpr std::uint8_t kNoUpdate = 1, kNoLateUpdate = 2, kNoFixedUpdate = 4;
    std::uint8_t emptyPasses_ = 0; // the passes whose call is the empty one above
    std::size_t worldIndex_ = 0; // slot in the world's component list
    std::uint32_t concreteType_ = 0; // the world's number for this component's own class
    std::vector<SequenceState*> sequences_;
    std::unique_ptr<Random> dice_; // made at the first throw: few components throw any
    std::uint32_t diceEpoch_ = 0;  // the world's dice epoch when dice_ was made
};

} // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <class T> T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}

} // namespace engine
