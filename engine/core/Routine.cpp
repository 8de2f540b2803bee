/*
 * Turns each co_await into a RoutineWait kept in the promise, then suspends; Scene reads that
 * record to decide when to resume. Clocks are read at the moment of waiting, so the stored times
 * are absolute.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine {

RoutineAwaiter RoutinePromise::await_transform(WaitForNextFrame) {
    wait = {WaitKind::NextFrame, 0.0, Time::frameCount, {}};
    return {};
}
RoutineAwaiter RoutinePromise::await_transform(WaitForSeconds w) {
    wait = {WaitKind::Seconds, Time::time + w.seconds, 0, {}};
    return {};
}
RoutineAwaiter RoutinePromise::await_transform(WaitForSecondsRealtime w) {
    wait = {WaitKind::SecondsRealtime, Time::unscaledTime + w.seconds, 0, {}};
    return {};
}
RoutineAwaiter RoutinePromise::await_transform(WaitForEndOfFrame) {
    // A wait made before pass 4 stores 4 and ends in that pass; one made inside pass 4 stores 5,
    // or it could resume again at once.
    const int pass = RoutineClock::endOfFramePass + (RoutineClock::inEndOfFramePass ? 1 : 0);
    wait = {WaitKind::EndOfFrame, 0.0, pass, {}};
    return {};
}
RoutineAwaiter RoutinePromise::await_transform(WaitUntil w) {
    wait = {WaitKind::Until, 0.0, 0, std::move(w.condition)};
    return {};
}
RoutineAwaiter RoutinePromise::await_transform(WaitWhile w) {
    wait = {WaitKind::While, 0.0, 0, std::move(w.condition)};
    return {};
}
RoutineAwaiter RoutinePromise::await_transform(Routine child) {
    // Release takes the coroutine out of child, whose destructor would otherwise destroy it when
    // this call ends.
    pendingChild = child.Release();
    childRunning = std::make_shared<bool>(true);
    auto flag = childRunning;
    wait = {WaitKind::While, 0.0, 0, [flag] { return *flag; }};
    return {};
}

}  // namespace engine
