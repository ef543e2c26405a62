/*
 * Runs a state machine held as an index, a clock in seconds and a queue of waiting triggers.
 * SetTrigger only queues; each Update scales the frame time by speed, and Advance then takes at
 * most one trigger, adds the time and moves past clips that have ended. Play bypasses the queue
 * and sets index and clock directly. States are linked by name and looked up again at each use, so
 * Awake reports bad names but leaves them in place, and later steps skip them.
 */
#include "engine/animation/Animator.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool FromAnyState(const AnimatorTransition& transition) {
    return transition.from.empty() || transition.from == "Any";
}
} // namespace

void Animator::Awake() {
    // Bad controller data is reported once, here, naming the object and the field.
    const std::string path = gameObject().Path();
    for (std::size_t i = 0; i < states.size(); ++i) {
        const AnimatorState& state = states[i];
        if (state.name.empty()) Log::Errorf("\"{}\" Animator.states[{}]: a state needs a name", path, i);
        // Written as a negated test so that NaN is reported along with zero and negative lengths.
        if (!(state.length > 0))
            Log::Errorf("\"{}\" Animator.states[{}] \"{}\": length must be above 0, got {}", path, i,
                        state.name, state.length);
        // FindState returns the first match, so only a later duplicate differs from its own index:
        // with Idle, Open, Idle, the entry at 2 finds 0. That later state can never be reached by
        // name.
        if (FindState(state.name) != static_cast<int>(i))
            Log::Errorf("\"{}\" Animator.states[{}]: the name \"{}\" is used twice", path, i, state.name);
        if (!state.next.empty() && FindState(state.next) < 0)
            Log::Errorf("\"{}\" Animator.states[{}] \"{}\": next state \"{}\" does not exist", path, i,
                        state.name, state.next);
    }
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& transition = transitions[i];
        if (!FromAnyState(transition) && FindState(transition.from) < 0)
            Log::Errorf("\"{}\" Animator.transitions[{}]: from-state \"{}\" does not exist", path, i,
                        transition.from);
        if (FindState(transition.to) < 0)
            Log::Errorf("\"{}\" Animator.transitions[{}]: target state \"{}\" does not exist", path, i,
                        transition.to);
        if (transition.trigger.empty()) Log::Errorf("\"{}\" Animator.transitions[{}]: no trigger", path, i);
    }
    // Triggers queued before this point are kept, and the first Advance can take them.
    current_ = 0;
    stateTime_ = 0;
}

int Animator::FindState(const std::string& name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& Animator::CurrentState() const {
    // Static, so the returned reference stays valid when there is no state to name.
    static const std::string none;
    return current_ >= 0 && current_ < static_cast<int>(states.size())
               ? states[static_cast<std::size_t>(current_)].name
               : none;
}

float Animator::NormalizedTime() const {
    if (current_ < 0 || current_ >= static_cast<int>(states.size())) return 0;
    const float length = states[static_cast<std::size_t>(current_)].length;
    // The clock is not wrapped or capped: 5 seconds into a 2-second clip gives 2.5. A finished
    // clip with no next state also climbs past 1.
    return length > 0 ? stateTime_ / length : 0;
}

float Animator::ClipLength(const std::string& stateName) const {
    const int index = FindState(stateName);
    return index < 0 ? 0 : states[static_cast<std::size_t>(index)].length;
}

void Animator::SetTrigger(const std::string& trigger) {
    const bool named =
        std::ranges::any_of(transitions, [&](const auto& each) { return each.trigger == trigger; });
    // A trigger waits at most once, so setting it twice before it is taken causes one move.
    if (!named || IsTriggerSet(trigger)) return;
    pendingTriggers_.push_back(trigger);
}

void Animator::ResetTrigger(const std::string& trigger) {
    std::erase(pendingTriggers_, trigger);
}

bool Animator::IsTriggerSet(const std::string& trigger) const {
    return std::ranges::find(pendingTriggers_, trigger) != pendingTriggers_.end();
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
    const int index = FindState(stateName);
    if (index < 0) {
        Log::Errorf("\"{}\" Animator: no state \"{}\" to play", gameObject().Path(), stateName);
        return;
    }
    current_ = index;
    // Half-way into a 2-second clip starts the clock at 1. Negative input starts at 0.
    stateTime_ = std::max(0.0f, normalizedTime) * states[static_cast<std::size_t>(index)].length;
}

bool Animator::TakePendingTrigger() {
    // The first pending trigger, in the order set, that a transition from here takes.
    const std::string& here = CurrentState();
    // Triggers form the outer loop, so the one set earliest wins; the order of transitions decides
    // only between those sharing a trigger. A trigger with no usable transition from here keeps
    // waiting.
    for (auto trigger = pendingTriggers_.begin(); trigger != pendingTriggers_.end(); ++trigger)
        for (const AnimatorTransition& transition : transitions) {
            if (transition.trigger != *trigger || (!FromAnyState(transition) && transition.from != here))
                continue;
            const int target = FindState(transition.to);
            if (target < 0) continue;
            // Erasing invalidates the loop's iterator, so the function has to return without
            // another turn.
            pendingTriggers_.erase(trigger);
            current_ = target;
            stateTime_ = 0;
            return true;
        }
    return false;
}

void Animator::Update() {
    Advance(Time().Delta() * speed);
}

void Animator::Advance(float seconds) {
    if (states.empty()) return;
    TakePendingTrigger();
    // Negative time counts as none. A state just entered by a trigger still receives this frame's
    // time.
    stateTime_ += std::max(0.0f, seconds);
    // A clip that ended moves on to its next state (several, for very short clips).
    for (int guard = 0; guard < static_cast<int>(states.size()); ++guard) {
        const AnimatorState& state = states[static_cast<std::size_t>(current_)];
        if (state.loop || state.next.empty() || !(state.length > 0) || stateTime_ < state.length) break;
        const int next = FindState(state.next);
        if (next < 0) break;
        // The overshoot carries on: a 0.5-second clip at 0.6 enters the next state at 0.1.
        stateTime_ -= state.length;
        current_ = next;
    }
}

} // namespace engine
