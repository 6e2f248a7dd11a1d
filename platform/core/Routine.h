#pragma once
// Routines: member functions of a component that run in steps, waiting for
// scaled time, real time, the end of the frame, the next frame or a physics
// step in between. A routine belongs to the component that started it and is
// destroyed with it.
#include "platform/core/Coroutine.h"
#include <exception>
#include <functional>
#include <memory>

namespace nadi {

enum class WaitKind { None, ScaledSeconds, RealSeconds, EndOfFrame, NextFrame, PhysicsStep, Until, Child };

struct RoutineState;

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double seconds = 0;               // for the timed waits, how long
    std::function<bool()> predicate;  // for Until
    std::shared_ptr<RoutineState> child;
};

struct RoutinePromise;

// Shared between the scheduler and the Routine object, so that a routine's
// progress can be watched (IsDone) without owning the coroutine frame.
struct RoutineState {
    coro::coroutine_handle<RoutinePromise> handle;
    bool done = false;
    bool cancelled = false;
    ~RoutineState();
};

struct RoutinePromise {
    RoutineWait wait;
    std::weak_ptr<RoutineState> state;  // weak: the state owns the frame, not the other way round
    class Routine get_return_object();
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() noexcept;
};

class Routine {
public:
    using promise_type = RoutinePromise;
    Routine() = default;
    explicit Routine(std::shared_ptr<RoutineState> s) : state(std::move(s)) {}
    bool IsDone() const { return !state || state->done || state->cancelled; }
    bool Valid() const { return bool(state); }
    const std::shared_ptr<RoutineState>& State() const { return state; }

    // co_await on another routine starts it (if not started) under the same
    // owner and waits until it ends.
    bool await_ready() const noexcept { return IsDone(); }
    void await_suspend(coro::coroutine_handle<RoutinePromise> h) const noexcept {
        h.promise().wait = RoutineWait{WaitKind::Child, 0, {}, state};
    }
    void await_resume() const noexcept {}

private:
    std::shared_ptr<RoutineState> state;
};

inline Routine RoutinePromise::get_return_object() {
    auto s = std::make_shared<RoutineState>();
    s->handle = coro::coroutine_handle<RoutinePromise>::from_promise(*this);
    state = s;
    return Routine(s);
}

inline RoutineState::~RoutineState() {
    if (handle) handle.destroy();
    handle = {};
}

struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<RoutinePromise> h) noexcept { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

// Seconds of scaled time: stands still while the time scale is 0.
inline WaitAwaiter Seconds(double s) { return {RoutineWait{WaitKind::ScaledSeconds, s, {}, {}}}; }
// Seconds of real time, read through the engine's clock.
inline WaitAwaiter RealSeconds(double s) { return {RoutineWait{WaitKind::RealSeconds, s, {}, {}}}; }
inline WaitAwaiter EndOfFrame() { return {RoutineWait{WaitKind::EndOfFrame, 0, {}, {}}}; }
inline WaitAwaiter NextFrame() { return {RoutineWait{WaitKind::NextFrame, 0, {}, {}}}; }
inline WaitAwaiter PhysicsStep() { return {RoutineWait{WaitKind::PhysicsStep, 0, {}, {}}}; }
inline WaitAwaiter WaitUntil(std::function<bool()> pred) {
    return {RoutineWait{WaitKind::Until, 0, std::move(pred), {}}};
}

}  // namespace nadi
