#pragma once
// Routines: code that waits across frames, written as C++20 coroutines.
//
//   Routine Blink() {
//       co_await WaitForSeconds{0.5f};
//       co_await WaitUntil{[this] { return ready; }};
//   }
//   StartCoroutine(Blink());
//
// A started routine runs at once up to its first wait; the scene resumes it in the
// routine phase of a later frame (or at the end of the frame for WaitForEndOfFrame). It
// stops when its component's object is deactivated or destroyed. Awaiting another
// Routine runs it as a child and resumes when it has finished.
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Coroutine.h"

namespace engine {

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, Until, While };

struct RoutinePromise;
class Routine;

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0.0;  // Seconds: scaled clock, SecondsRealtime: unscaled clock
    int frame = 0;       // frame (NextFrame) or end-of-frame pass (EndOfFrame) to wait past
    std::function<bool()> condition;
};

class Routine {
public:
    using promise_type = RoutinePromise;
    using Handle = co::coroutine_handle<RoutinePromise>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

struct WaitForNextFrame {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitForEndOfFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

struct RoutineAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(co::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};

// Set by the scheduler while it resumes routines, so that waits know where they stand.
struct RoutineClock {
    static inline bool inEndOfFramePass = false;
    static inline int endOfFramePass = 0;  // the number of the current or next pass
};

struct RoutinePromise {
    RoutineWait wait;
    // Set while a child routine runs; the parent resumes when it reads false.
    std::shared_ptr<bool> childRunning;
    // Asks the scheduler to start a child; set by awaiting a Routine.
    Routine::Handle pendingChild{};

    Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    RoutineAwaiter await_transform(WaitForNextFrame);
    RoutineAwaiter await_transform(WaitForSeconds w);
    RoutineAwaiter await_transform(WaitForSecondsRealtime w);
    RoutineAwaiter await_transform(WaitForEndOfFrame);
    RoutineAwaiter await_transform(WaitUntil w);
    RoutineAwaiter await_transform(WaitWhile w);
    RoutineAwaiter await_transform(Routine child);
};

}  // namespace engine
