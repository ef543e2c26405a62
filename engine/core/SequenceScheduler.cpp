/*
 * Runs coroutine sequences from start to retirement. Start and StartChildAndWait register one in
 * active_ and byId_ and run it to its first wait; that wait is recorded in its SequenceState, and
 * the matching frame phase resumes it later. Once finished or stopped, it goes through Retire,
 * which destroys the coroutine frame with the state inside it, and then its waiters are woken. So
 * keep ids, not pointers, across calls that can resume or stop a sequence.
 */
#include "engine/core/SequenceScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cassert>
#include <exception>

namespace engine {

namespace {

// Failed is tested first because a step that throws sets both failed and stopped.
SequenceEnd EndOf(const SequenceState& state) {
    if (state.failed) return SequenceEnd::Failed;
    return state.stopped || !state.finished ? SequenceEnd::Stopped : SequenceEnd::Finished;
}

} // namespace

SequenceScheduler::~SequenceScheduler() {
    // From here Start refuses and Stop returns at once, so an end hook can neither grow active_
    // nor destroy a state this loop has yet to reach.
    tearingDown_ = true;
    for (SequenceState* state : active_)
        if (state) {
            if (state->owner) std::erase(state->owner->sequences_, state);
            EndAndDestroy(Sequence::Handle::from_address(state->handle.address()), SequenceEnd::Stopped);
        }
}

void SequenceScheduler::EndAndDestroy(Sequence::Handle handle, SequenceEnd how) {
    ++endHookDepth_;
    Sequence::Destroy(handle, how);
    --endHookDepth_;
}

bool SequenceScheduler::RefusedStart() const {
    if (endHookDepth_ == 0 && !tearingDown_) return false;
    Log::Error("A sequence was not started: an ending sequence's hook may not start another");
    return true;
}

SequenceState& SequenceScheduler::Adopt(Component* owner, Sequence::Handle handle) {
    SequenceState& state = handle.promise().state;
    state.handle = handle;
    state.scheduler = this;
    state.owner = owner;
    state.id = nextId_++;
    state.slot = active_.size();
    active_.push_back(&state);
    byId_.emplace(state.id, &state);
    if (owner) owner->sequences_.push_back(&state);
    return state;
}

SequenceHandle SequenceScheduler::Start(Component* owner, Sequence sequence) {
    if (!sequence || RefusedStart()) return {};
    Sequence::Handle handle = sequence.Release();
    SequenceState& state = Adopt(owner, handle);
    // Copied first, since Resume destroys the state if the sequence ends before its first wait.
    const std::uint64_t id = state.id;
    Resume(state);
    return SequenceHandle(this, id);
}

bool SequenceScheduler::StartChildAndWait(SequenceState& waiter, Sequence child) {
    Sequence::Handle handle = child.Release();
    if (!handle) return false;
    if (waiter.stopped) {
        // The waiter stopped itself on the way here (its object was deactivated or destroyed):
        // the child never starts, and the waiter suspends only to be retired.
        EndAndDestroy(handle, SequenceEnd::Stopped);
        return true;
    }
    SequenceState& state = Adopt(waiter.owner, handle);
    const std::uint64_t childId = state.id;
    Resume(state);
    if (!IsRunning(childId)) return false; // ended at once: the waiter goes straight on
    BeginWaitFor(waiter, childId);
    return true;
}

// The current frame is noted so that IsDue holds a timed wait back until a later one, even for
// zero seconds. A game-time wait of 0.5 begun at time 2.0 sets until to 2.5.
void SequenceScheduler::BeginWait(SequenceState& state, SequenceWait wait, double seconds) {
    state.wait = wait;
    state.waitFrame = clock_.frameCount;
    if (wait == SequenceWait::GameTime) state.until = clock_.time + seconds;
    if (wait == SequenceWait::RealTime) state.until = clock_.realTime + seconds;
}

void SequenceScheduler::BeginWaitFor(SequenceState& state, std::uint64_t awaitedId) {
    state.wait = SequenceWait::Sequence;
    state.awaitedId = awaitedId;
    waitersOf_[awaitedId].push_back(state.id);
}

void SequenceScheduler::BeginEachFrame(SequenceState& state, std::function<bool()> step) {
    state.wait = SequenceWait::EachFrame;
    state.waitFrame = clock_.frameCount;
    state.eachFrame = std::move(step);
}

bool SequenceScheduler::IsRunning(std::uint64_t id) const {
    auto found = byId_.find(id);
    return found != byId_.end() && !found->second->finished && !found->second->stopped;
}

// While running is set, a Stop from inside the step or the coroutine only marks the state; this
// method destroys it once control is back. The caller must not touch the state afterwards unless
// its id is still found.
void SequenceScheduler::Resume(SequenceState& state) {
    if (state.wait == SequenceWait::EachFrame) {
        state.running = true;
        bool again = false;
        try {
            again = state.eachFrame();
        } catch (const std::exception& error) {
            Log::Errorf("A timed sequence stopped on an error: {}", error.what());
            state.failed = state.stopped = true;
        }
        state.running = false;
        if (state.stopped) {
            const std::uint64_t id = state.id;
            Retire(state);
            WakeWaitersOf(id, false);
            return;
        }
        if (again) {
            state.waitFrame = clock_.frameCount;
            return;
        }
        // Dropped before the coroutine goes on, because the step may point into the awaiter, as
        // Tween's does, and that is gone once the sequence passes its co_await.
        state.eachFrame = nullptr;
    }
    state.wait = SequenceWait::Ready;
    state.running = true;
    state.handle.resume();
    state.running = false;
    if (state.finished || state.stopped) {
        // Copied because Retire destroys the state. A finished sequence resumes its waiters within
        // this call; a stopped one leaves them for ResumeAfterUpdate.
        const std::uint64_t id = state.id;
        const bool finished = state.finished;
        Retire(state);
        WakeWaitersOf(id, finished);
    }
}

void SequenceScheduler::Stop(std::uint64_t id) {
    if (tearingDown_) return; // everything is being ended already
    auto found = byId_.find(id);
    if (found == byId_.end()) return;
    SequenceState& state = *found->second;
    if (state.stopped) return;
    state.stopped = true;
    if (state.running) return; // Resume retires it as soon as it suspends
    Retire(state);
    WakeWaitersOf(id, false);
}

void SequenceScheduler::StopAll(Component* owner) {
    // Ids are copied because Retire erases from the owner's list. One that has ended before its
    // turn is not found, and Stop ignores it.
    std::vector<std::uint64_t> ids;
    for (SequenceState* state : owner->sequences_)
        ids.push_back(state->id);
    for (std::uint64_t id : ids)
        Stop(id);
}

// Unregisters the state before the hook runs, so a Stop on this id from there finds nothing. The
// slot is nulled, not erased, to keep the other slots and a walk over active_ valid.
void SequenceScheduler::Retire(SequenceState& state) {
    assert(!state.running);
    if (state.owner) std::erase(state.owner->sequences_, &state);
    active_[state.slot] = nullptr;
    hasHoles_ = true;
    byId_.erase(state.id);
    EndAndDestroy(Sequence::Handle::from_address(state.handle.address()), EndOf(state));
    if (passDepth_ == 0) Compact();
}

void SequenceScheduler::WakeWaitersOf(std::uint64_t id, bool resumeNow) {
    auto found = waitersOf_.find(id);
    if (found == waitersOf_.end()) return;
    // Moved out before any waiter runs, since a resumed one may begin a new wait and change
    // waitersOf_. Entries can be stale: a waiter may have been stopped since, hence the checks
    // below.
    const std::vector<std::uint64_t> waiters = std::move(found->second);
    waitersOf_.erase(found);
    for (std::uint64_t waiterId : waiters) {
        auto waiter = byId_.find(waiterId);
        if (waiter == byId_.end() || waiter->second->wait != SequenceWait::Sequence ||
            waiter->second->awaitedId != id)
            continue;
        SequenceState& state = *waiter->second;
        if (resumeNow && !state.running) {
            ++passDepth_;
            Resume(state);
            --passDepth_;
        } else {
            state.wait = SequenceWait::Ready; // picked up after the next Update
        }
    }
}

// Serves the pass after Update. A wait begun in frame 10 is due in frame 11 at the earliest,
// except Ready, which needs no later frame. EndOfFrame and FixedStep have their own passes, and
// WakeWaitersOf ends a Sequence wait.
bool SequenceScheduler::IsDue(const SequenceState& state) const {
    if (state.running || state.stopped || state.finished) return false;
    const bool laterFrame = clock_.frameCount > state.waitFrame;
    switch (state.wait) {
    case SequenceWait::Ready:
        return true;
    case SequenceWait::NextFrame:
    case SequenceWait::EachFrame:
        return laterFrame;
    case SequenceWait::GameTime:
        return laterFrame && clock_.time + kClockTolerance >= state.until;
    case SequenceWait::RealTime:
        return laterFrame && clock_.realTime + kClockTolerance >= state.until;
    case SequenceWait::Condition:
        return laterFrame && state.condition && state.condition();
    case SequenceWait::EndOfFrame:
    case SequenceWait::FixedStep:
    case SequenceWait::Sequence:
        return false;
    }
    return false;
}

template <class Predicate> void SequenceScheduler::ResumeWhere(Predicate due) {
    // Decide who is due before resuming anyone, so a wait begun during this pass (by a resumed
    // sequence, or one it started) is for the next pass of its kind.
    std::vector<std::uint64_t>& dueIds = dueBuffer_;
    // The three passes share this buffer, so one must not run inside another. It holds ids because
    // resuming one sequence can destroy another on the list.
    dueIds.clear();
    for (SequenceState* state : active_)
        if (state && !state->running && !state->stopped && !state->finished && due(*state))
            dueIds.push_back(state->id);
    ++passDepth_;
    for (std::uint64_t id : dueIds) {
        auto found = byId_.find(id);
        if (found != byId_.end() && !found->second->running && !found->second->stopped)
            Resume(*found->second);
    }
    --passDepth_;
    if (passDepth_ == 0 && hasHoles_) Compact();
}

void SequenceScheduler::ResumeAfterUpdate() {
    ResumeWhere([this](const SequenceState& state) { return IsDue(state); });
}

void SequenceScheduler::ResumeAfterFixedStep() {
    // There is no frame test, so a sequence that keeps waiting for fixed steps advances three
    // times in a frame with three steps.
    ResumeWhere([](const SequenceState& state) { return state.wait == SequenceWait::FixedStep; });
}

void SequenceScheduler::ResumeAtEndOfFrame() {
    ResumeWhere([](const SequenceState& state) { return state.wait == SequenceWait::EndOfFrame; });
}

// Packs in place and keeps start order: [A, null, C] becomes [A, C], and C's slot goes from 2 to
// 1.
void SequenceScheduler::Compact() {
    std::size_t kept = 0;
    for (SequenceState* state : active_)
        if (state) {
            state->slot = kept;
            active_[kept++] = state;
        }
    active_.resize(kept);
    hasHoles_ = false;
}

} // namespace engine
