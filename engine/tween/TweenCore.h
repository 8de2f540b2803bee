#pragma once
// The shared state behind every TweenHandle: timing, loops, callbacks, target and control.
// Game code reaches it only through TweenHandle, TweenSequence and Tween.
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType {
    Restart,  // every loop starts again from the start value
    Yoyo,     // every other loop runs back along the same curve
};

namespace detail {

class TweenCore {
public:
    explicit TweenCore(Ease defaultEase) : ease(defaultEase) {}
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    // Settings. Seconds are scaled or unscaled as `unscaled` says.
    float duration = 0.0f;  // one loop
    int loops = 1;          // -1: without end
    LoopType loopType = LoopType::Restart;
    float delay = 0.0f;  // before the first loop only
    Ease ease;
    bool unscaled = false;
    bool autoKill = true;  // false keeps a completed tween for Restart
    bool hasId = false;
    int id = 0;
    // The object the tween acts on: it dies with it, untouched, and KillTarget finds it by it.
    const Object* target = nullptr;
    std::weak_ptr<char> targetLife;
    std::function<void()> onStart, onUpdate, onComplete;

    // State.
    bool killed = false;
    bool playing = true;
    bool started = false;  // start values captured (after the delay)
    bool complete = false;
    bool nested = false;  // owned and driven by a sequence
    bool rewinding = false;
    int holdFrame = -1;       // the frame of creation or restart adds no time
    unsigned generation = 0;  // changes when a control interrupts a running update
    double delayElapsed = 0.0;
    double elapsed = 0.0;  // since the first loop began

    void SetTarget(const Object& object) {
        target = &object;
        targetLife = object.LifeToken();
    }
    bool TargetGone() const { return target != nullptr && targetLife.expired(); }
    bool Endless() const { return loops < 0; }
    // Every loop end to end; only for a tween with an end.
    double FullDuration() const { return static_cast<double>(duration) * (loops < 1 ? 1 : loops); }

    // One frame of a standalone tween, dt in its own kind of seconds.
    void Advance(double dt);
    void Restart(bool includeDelay);
    void Kill(bool completeFirst);
    void SmoothRewind();
    void Pause() {
        if (!killed && !nested) playing = false;
    }
    void Play() {
        if (!killed && !nested && !complete) playing = true;
    }

    // Captures the start values, when the tween first runs.
    virtual void Startup() {}
    // Shows the tween at `to` seconds since the first loop began, having been at `from`.
    virtual void Render(double from, double to) = 0;
    // Back to the start values, without callbacks.
    virtual void Rewind() = 0;
    // Drops every closure once the tween is gone, so that what they hold goes with it.
    virtual void Release();

    // The loop that `time` falls in and the position inside it; the exact end of a loop
    // belongs to the loop it ends.
    void Split(double time, int& loop, double& position) const;

protected:
    static void Call(const std::function<void()>& fn) {
        if (!fn) return;
        auto copy = fn;  // the callback may replace itself
        copy();
    }
};

// A tween of one value (or one curve of values) along a single timeline.
class Tweener : public TweenCore {
public:
    Tweener() : TweenCore(Ease::OutQuad) {}
    void Render(double, double to) override { ApplyAt(to); }
    void Rewind() override {
        if (started) ApplyAt(0.0);
    }
    // Shows the tween at `time` seconds since its first loop began.
    void ApplyAt(double time);

protected:
    // progress in [0, 1] through the current loop, yoyo already folded in, ease not applied.
    virtual void Apply(float progress) = 0;
};

template <class T>
T LerpValue(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}
inline Color LerpValue(const Color& from, const Color& to, float t) {
    return Color::LerpUnclamped(from, to, t);
}

// The value between the ends at a progress in [0, 1] (ease not yet applied): a straight mix.
struct LerpMix {
    template <class T>
    static T At(const T& from, const T& to, Ease ease, float progress) {
        return LerpValue(from, to, Easing::Evaluate(ease, progress));
    }
};

// From the value the getter reads when the tween starts to `end`, mixed by Mix.
template <class T, class Mix = LerpMix>
class ValueTweener final : public Tweener {
public:
    ValueTweener(std::function<T()> getter, std::function<void(const T&)> setter, const T& end)
        : getter_(std::move(getter)), setter_(std::move(setter)), start_(end), end_(end) {}
    void Startup() override { start_ = getter_(); }
    void Release() override {
        getter_ = nullptr;
        setter_ = nullptr;
        Tweener::Release();
    }

protected:
    void Apply(float progress) override {
        if (setter_) setter_(Mix::At(start_, end_, ease, progress));
    }

private:
    std::function<T()> getter_;
    std::function<void(const T&)> setter_;
    T start_;
    T end_;
};

}  // namespace detail
}  // namespace engine
