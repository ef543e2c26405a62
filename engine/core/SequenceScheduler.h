#pragma once
// Runs the world's timed sequences: starts them, resumes them in the frame phases their waits
// name, stops them, and destroys their frames once they can never run again.

#include "engine/core/Clock.h"
#include "engine/core/Sequence.h"

#include <unordered_map>
#include <vector>

namespace engine {

class SequenceScheduler {
public:
    explicit SequenceScheduler(const Clock& clock) : clock_(clock) {}
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // Takes the sequence over and runs it to its first wait. An owner may be null (a free sequence).
    SequenceHandle Start(Component* owner, Sequence sequence);
    // Refused (with an error in the log) from inside an end hook.
    void Stop(std::uint64_t id);
    void StopAll(Component* owner);
    bool IsRunning(std::uint64_t id) const;
    std::size_t RunningCount() const { return byId_.size(); }
    const Clock& Time() const { return clock_; }

    // Frame phases.
    void ResumeAfterUpdate();
    void ResumeAfterFixedStep();
    void ResumeAtEndOfFrame();

    // Called by the waits from inside a suspending sequence.
    void BeginWait(SequenceState& state, SequenceWait wait, double seconds);
    void BeginWaitFor(SequenceState& state, std::uint64_t awaitedId);
    // Calls `step` after Update of each later frame, without resuming the sequence, until it
    // returns false; the sequence then goes on in that frame.
    void BeginEachFrame(SequenceState& state, std::function<bool()> step);
    // A child started by `co_await Child()`; true when the waiter must suspend.
    bool StartChildAndWait(SequenceState& waiter, Sequence child);

private:
    SequenceState& Adopt(Component* owner, Sequence::Handle handle);
    void Resume(SequenceState& state);
    void Retire(SequenceState& state);
    void EndAndDestroy(Sequence::Handle handle, SequenceEnd how);
    bool RefusedStart() const;
    void WakeWaitersOf(std::uint64_t id, bool resumeNow);
    bool IsDue(const SequenceState& state) const;
    template <class Predicate> void ResumeWhere(Predicate due);
    void Compact();

    const Clock& clock_;
    std::vector<SequenceState*> active_; // in start order; null where one was retired
    std::unordered_map<std::uint64_t, SequenceState*> byId_;
    std::unordered_map<std::uint64_t, std::vector<std::uint64_t>> waitersOf_;
    std::vector<std::uint64_t> dueBuffer_;
    std::uint64_t nextId_ = 1;
    int passDepth_ = 0;    // compaction waits until no pass is walking active_
    int endHookDepth_ = 0; // inside an end hook
    bool tearingDown_ = false;
    bool hasHoles_ = false;
};

} // namespace engine
