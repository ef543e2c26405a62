/*
 * Links coroutine objects to the scheduler that resumes them. A Sequence owns its frame until it
 * is released, and destroys it if still held. Each co_await records in the waiter's state what it
 * waits for, so that state needs its scheduler set before the body first runs.
 */
#include "engine/core/Sequence.h"

#include "engine/core/Log.h"
#include "engine/core/SequenceScheduler.h"

#include <exception>

namespace engine {

void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Errorf("A timed sequence stopped on an error: {}", error.what());
    } catch (...) {
        Log::Error("A timed sequence stopped on an unknown error");
    }
    // The failed flag is what tells this apart from a normal end, which also sets finished.
    state.finished = true;
    state.failed = true;
}

void Sequence::Destroy(Handle handle, SequenceEnd how) {
    // The hook is taken out before it is called, so it cannot run twice, and the frame still
    // exists while it runs.
    if (SequenceEndHook hook = std::exchange(handle.promise().state.onEnd, nullptr)) hook(how);
    handle.destroy();
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) Destroy(handle_, SequenceEnd::Stopped);
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) Destroy(handle_, SequenceEnd::Stopped); // never started: nothing of it ran
}

Sequence Sequence::OnEnd(SequenceEndHook hook) && {
    if (handle_ && hook) {
        SequenceEndHook& current = handle_.promise().state.onEnd;
        // Both hooks are wrapped in one function, so a third call nests the pair and order is
        // kept.
        if (current)
            current = [first = std::move(current), second = std::move(hook)](SequenceEnd how) {
                first(how);
                second(how);
            };
        else
            current = std::move(hook);
    }
    return std::move(*this);
}

bool Sequence::await_suspend(Handle waiter) {
    SequenceState& state = waiter.promise().state;
    return state.scheduler->StartChildAndWait(state, std::move(*this));
}

bool SequenceHandle::IsRunning() const {
    return scheduler_ && scheduler_->IsRunning(id_);
}

bool SequenceHandle::await_suspend(Sequence::Handle waiter) const {
    // Returning false resumes the waiter at once, since a sequence that has already ended would
    // never wake it.
    if (!IsRunning()) return false;
    SequenceState& state = waiter.promise().state;
    state.scheduler->BeginWaitFor(state, id_);
    return true;
}

void SequenceAwaiter::await_suspend(Sequence::Handle waiter) {
    SequenceState& state = waiter.promise().state;
    if (wait == SequenceWait::Condition) state.condition = std::move(condition);
    state.scheduler->BeginWait(state, wait, seconds);
}

} // namespace engine
