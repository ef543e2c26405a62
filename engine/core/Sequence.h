#pragma once
// Timed sequences: a component's behaviour over time, written as a C++20 coroutine that reads
// like a script.
//
//     Sequence Door::OpenDoor() {
//         audio->Play();
//         co_await WaitSeconds(0.5f);
//         while (...) { ...; co_await NextFrame(); }
//     }
//
// StartSequence runs it at once up to its first wait. The world resumes it: NextFrame and the
// time waits after Update (in the frame after the wait began at the earliest), FixedStep after the
// next fixed step, EndOfFrame after rendering, and a wait for another sequence as soon as that one
// ends. A sequence dies with its component, when its object is deactivated, or by StopSequence;
// its frame is destroyed then, so its locals are cleaned up and nothing in it runs again.
// `Sequence::OnEnd` names what must happen however it ends (see there); motion over time is
// `co_await Tween(...)` (engine/core/Tween.h).

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Component;
class SequenceScheduler;

enum class SequenceWait : std::uint8_t {
    Ready,      // just started or being resumed
    NextFrame,  // after Update of a later frame
    GameTime,   // after Update once the scaled clock reaches `until`
    RealTime,   // after Update once the real clock reaches `until`
    EndOfFrame, // after rendering
    FixedStep,  // after the next fixed step
    Sequence,   // as soon as another sequence ends
    Condition,  // after Update once a test passes
    EachFrame,  // after Update of every later frame, until `eachFrame` says it is done
};

// How a sequence ended, as its end hook hears it.
enum class SequenceEnd : std::uint8_t {
    Finished, // ran to its end
    Stopped,  // stopped, its owner deactivated or destroyed, the world torn down, or never started
    Failed,   // left by an error, which is logged
};

using SequenceEndHook = std::function<void(SequenceEnd)>;

struct SequenceState {
    std::coroutine_handle<> handle;
    SequenceScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    std::uint64_t id = 0;
    SequenceWait wait = SequenceWait::Ready;
    double until = 0;
    std::uint64_t waitFrame = 0; // the frame in which the wait began
    std::uint64_t awaitedId = 0;
    std::function<bool()> condition;
    std::function<bool()> eachFrame; // true while it wants another frame
    SequenceEndHook onEnd;
    bool finished = false;
    bool stopped = false;
    bool failed = false;
    bool running = false; // inside resume right now: its frame must not be destroyed yet
    std::size_t slot = 0; // place in the scheduler's list
};

class [[nodiscard]] Sequence {
public:
    struct promise_type {
        SequenceState state;
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            state.finished = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    // Runs the end hook, if any, once, then destroys the coroutine frame.
    static void Destroy(Handle handle, SequenceEnd how);

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    ~Sequence();

    // Hands the coroutine over to a scheduler; the Sequence is empty afterwards.
    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    // `StartSequence(Walk().OnEnd(hook))`: the hook runs once when the sequence ends, however it
    // ends (see SequenceEnd), after its last step and before its frame is destroyed; it also
    // runs for a sequence that is dropped without ever starting. It is for state that must not
    // outlive the sequence (a flag, a counter). It must not start a sequence (refused, with an
    // error in the log) nor destroy or deactivate objects, since it may run while its owner or
    // the whole world is being torn down. A second hook runs after the first.
    Sequence OnEnd(SequenceEndHook hook) &&;

    // `co_await OtherSequence()`: runs it under the same owner and waits for it to end.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle waiter);
    void await_resume() const noexcept {}

private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Names a started sequence; stays harmless after the sequence has ended.
class SequenceHandle {
public:
    SequenceHandle() = default;
    SequenceHandle(SequenceScheduler* scheduler, std::uint64_t id) : scheduler_(scheduler), id_(id) {}
    bool IsRunning() const;
    std::uint64_t Id() const { return id_; }
    explicit operator bool() const { return IsRunning(); }

    // `co_await handle`: waits until that sequence ends (at once if it already has).
    bool await_ready() const noexcept { return !IsRunning(); }
    bool await_suspend(Sequence::Handle waiter) const;
    void await_resume() const noexcept {}

private:
    SequenceScheduler* scheduler_ = nullptr;
    std::uint64_t id_ = 0;
};

// The waits. Each suspends the sequence and tells the scheduler when to resume it.
struct SequenceAwaiter {
    SequenceWait wait;
    double seconds = 0;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle waiter);
    void await_resume() const noexcept {}
};

inline SequenceAwaiter NextFrame() {
    return {SequenceWait::NextFrame, 0, {}};
}
inline SequenceAwaiter WaitSeconds(double seconds) {
    return {SequenceWait::GameTime, seconds, {}};
}
inline SequenceAwaiter WaitRealSeconds(double seconds) {
    return {SequenceWait::RealTime, seconds, {}};
}
inline SequenceAwaiter EndOfFrame() {
    return {SequenceWait::EndOfFrame, 0, {}};
}
inline SequenceAwaiter FixedStep() {
    return {SequenceWait::FixedStep, 0, {}};
}
inline SequenceAwaiter WaitUntil(std::function<bool()> condition) {
    return {SequenceWait::Condition, 0, std::move(condition)};
}

} // namespace engine
