#pragma once
// An animation controller: named states, each a clip of `length` seconds that loops or, when it
// ends, moves on to its `next` state (or holds its last frame). Triggers move along transitions
// from the current state, or from any state (`from` empty or "Any"). A trigger set stays pending
// until a transition takes it or ResetTrigger clears it, as in Unity; a trigger no transition
// names is dropped at once. The controller advances in its Update by the game clock, so a
// disabled animator holds still; Play switches state at once. The renderer reads CurrentState()
// and NormalizedTime() (which counts loops: 2.5 is half-way through the third).

#include "engine/data/FieldTable.h"

#include <string>
#include <vector>

namespace engine {

struct AnimatorState {
    std::string name;
    float length = 1; // seconds
    bool loop = false;
    std::string next; // where a clip that does not loop goes when it ends; empty: stay
    static void DeclareFields(FieldTable<AnimatorState>& table) {
        table.Field("name", &AnimatorState::name)
            .Field("length", &AnimatorState::length)
            .Field("loop", &AnimatorState::loop)
            .Field("next", &AnimatorState::next);
    }
};

struct AnimatorTransition {
    std::string from; // empty or "Any": from every state
    std::string trigger;
    std::string to;
    static void DeclareFields(FieldTable<AnimatorTransition>& table) {
        table.Field("from", &AnimatorTransition::from)
            .Field("trigger", &AnimatorTransition::trigger)
            .Field("to", &AnimatorTransition::to);
    }
};

class Animator final : public Component {
public:
    std::vector<AnimatorState> states; // the first is the default state
    std::vector<AnimatorTransition> transitions;
    float speed = 1;

    static void DeclareFields(FieldTable<Animator>& table) {
        table.Field("states", &Animator::states)
            .Field("transitions", &Animator::transitions)
            .Field("speed", &Animator::speed);
    }

    void SetTrigger(const std::string& trigger);
    void ResetTrigger(const std::string& trigger);
    bool IsTriggerSet(const std::string& trigger) const;
    // Switches to the state now, from its start; an unknown name is reported and changes nothing.
    void Play(const std::string& stateName, float normalizedTime = 0);

    // The current state's name; empty when there are no states.
    const std::string& CurrentState() const;
    bool IsInState(const std::string& stateName) const { return CurrentState() == stateName; }
    float StateTime() const { return stateTime_; }
    float NormalizedTime() const;
    // The length of the first state's clip (0 without states).
    float FirstClipLength() const { return states.empty() ? 0 : states.front().length; }
    // The clip length of a state by name, or 0 when there is none.
    float ClipLength(const std::string& stateName) const;

    void Awake() override;
    void Update() override;
    // Advances by `seconds` of animation time: takes pending triggers, then runs the clock.
    void Advance(float seconds);

private:
    int FindState(const std::string& name) const;
    bool TakePendingTrigger();

    int current_ = 0;
    float stateTime_ = 0;
    std::vector<std::string> pendingTriggers_;
};

} // namespace engine
