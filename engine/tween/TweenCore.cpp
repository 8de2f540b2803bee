/*
 * Moves a tween's clock by one frame's time and turns the elapsed seconds into a loop, a position
 * in it and a progress that the subclass applies. Advance goes through delay, Startup, Render and
 * callbacks in that order, and a callback may itself call Restart, Kill or SmoothRewind. Those
 * controls raise generation, and Advance checks it after its renders and callbacks, so that it
 * does not overwrite state a callback has just replaced.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine::detail {
namespace {
// Absorbs rounding in summed frame times, which could otherwise hold a delay or an end back by a
// frame.
constexpr double kTimeEpsilon = 1e-6;
}

void TweenCore::Split(double time, int& loop, double& position) const {
    const double d = duration;
    if (d <= 0.0) {
        // Reports the last loop, so a yoyo of two zero-length loops ends on odd loop 1, back at
        // the start value.
        loop = Endless() ? 0 : std::max(loops, 1) - 1;
        position = 0.0;
        return;
    }
    // With d = 2, time 4 gives ceil(2) - 1 = loop 1 at position 2, and time 4.5 gives loop 2 at
    // 0.5.
    loop = time <= 0.0 ? 0 : static_cast<int>(std::ceil(time / d)) - 1;
    if (!Endless()) loop = std::min(loop, std::max(loops, 1) - 1);
    loop = std::max(loop, 0);
    position = std::clamp(time - loop * d, 0.0, d);
}

void TweenCore::Advance(double dt) {
    const unsigned gen = generation;
    auto interrupted = [&] { return killed || generation != gen; };

    if (rewinding) {
        const double from = elapsed;
        elapsed = std::max(0.0, elapsed - dt);
        Render(from, elapsed);
        if (interrupted()) return;
        Call(onUpdate);
        if (interrupted()) return;
        if (elapsed <= 0.0) {
            rewinding = false;
            playing = false;
        }
        return;
    }

    if (delayElapsed < delay) {
        delayElapsed += dt;
        if (delayElapsed + kTimeEpsilon < delay) return;
        // The overshoot goes to the first loop: delay 0.5 reached at 0.53 leaves dt = 0.03. The
        // max covers a delay passed within the epsilon, where the difference is negative.
        dt = std::max(0.0, delayElapsed - delay);
        delayElapsed = delay;
    }
    // Restart leaves started set, so a replay keeps the first start values and does not call
    // onStart again.
    if (!started) {
        started = true;
        Startup();
        Call(onStart);
        if (interrupted()) return;
    }

    const double from = elapsed;
    elapsed += dt;
    if (!Endless() && elapsed + kTimeEpsilon >= FullDuration()) {
        elapsed = FullDuration();
        Render(from, elapsed);
        if (interrupted()) return;
        Call(onUpdate);
        if (interrupted()) return;
        // Set before onComplete runs, so that a Restart inside it has the last word.
        complete = true;
        playing = false;
        Call(onComplete);
        // The callback may have restarted it.
        if (!interrupted() && complete && autoKill) killed = true;
        return;
    }
    Render(from, elapsed);
    if (interrupted()) return;
    Call(onUpdate);
    if (interrupted()) return;

    if (Endless() && duration > 0.0f) {
        // Keep the clock small over long sessions; whole periods keep the yoyo direction.
        const double period = (loopType == LoopType::Yoyo ? 2.0 : 1.0) * duration;
        const double periods = std::floor(elapsed / period);
        // Yoyo with duration 1 has period 2: 5.5 becomes 3.5, still an odd loop at 0.5. Keeping
        // one period stops an exact loop end from becoming 0, the start.
        if (periods >= 2.0) elapsed -= (periods - 1.0) * period;
    }
}

void TweenCore::Restart(bool includeDelay) {
    if (killed || nested) return;
    ++generation;
    if (started && !TargetGone()) Rewind();
    elapsed = 0.0;
    delayElapsed = includeDelay ? 0.0 : delay;
    complete = false;
    rewinding = false;
    playing = true;
    holdFrame = Time::frameCount;
}

void TweenCore::Kill(bool completeFirst) {
    if (killed || nested) return;
    ++generation;
    if (completeFirst && !complete && !Endless() && !TargetGone()) {
        const unsigned gen = generation;
        if (!started) {
            started = true;
            Startup();
            Call(onStart);
        }
        const double from = elapsed;
        // Skips any delay left; a tween that never ran was started above, so that it has start
        // values to work from.
        elapsed = FullDuration();
        if (!killed && generation == gen) Render(from, elapsed);
        // Set before the callback, so that a Kill(true) inside it does not complete the tween
        // twice.
        complete = true;
        if (!killed && generation == gen) Call(onComplete);
    }
    killed = true;
    playing = false;
    rewinding = false;
}

void TweenCore::SmoothRewind() {
    if (killed || nested) return;
    ++generation;
    complete = false;
    delayElapsed = delay;
    if (!started || elapsed <= 0.0) {
        if (started && !TargetGone()) Rewind();
        elapsed = 0.0;
        rewinding = false;
        playing = false;
        return;
    }
    // Run back from what is shown now: earlier loops are skipped, and a yoyo loop that is
    // on its way back continues back.
    int loop = 0;
    double position = 0.0;
    Split(elapsed, loop, position);
    // Yoyo, duration 2, elapsed 3.5: loop 1 at 1.5 becomes 0.5, which shows the same progress,
    // 0.25.
    elapsed = loopType == LoopType::Yoyo && loop % 2 == 1 ? duration - position : position;
    rewinding = true;
    playing = true;
}

void TweenCore::Release() {
    onStart = nullptr;
    onUpdate = nullptr;
    onComplete = nullptr;
}

void Tweener::ApplyAt(double time) {
    if (TargetGone()) return;
    int loop = 0;
    double position = 0.0;
    Split(time, loop, position);
    float progress = duration > 0.0f ? static_cast<float>(position / duration) : 1.0f;
    if (loopType == LoopType::Yoyo && loop % 2 == 1) progress = 1.0f - progress;
    Apply(progress);
}

}  // namespace engine::detail
