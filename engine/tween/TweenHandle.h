#pragma once
// A handle on one tween or sequence. Copies share the tween; a handle outlives its tween
// safely: once the tween is killed or done, controls do nothing and IsActive is false.
//
//   swing = Tween::Float(-50.0f, 50.0f, 2.25f, [this](float v) { ShowAngle(v); })
//               .SetEase(Ease::InOutSine)
//               .SetLoops(-1, LoopType::Yoyo)
//               .SetTarget(*this);
//   swing.Kill();  // nothing for an empty or finished handle
//
// A tween starts in the frame after it was created (or restarted): its seconds count from the
// call, as a routine's waits do.
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    // Settings, for a tween just made; the setters assert on an empty handle.
    // OutQuad unless set (Linear for a sequence, whose pieces keep their own eases).
    TweenHandle& SetEase(Ease ease);
    // loops counts every pass; -1 loops without end. Restart unless a type is given.
    TweenHandle& SetLoops(int loops, LoopType loopType = LoopType::Restart);
    // Scaled seconds before the first loop (unscaled with SetUpdate(true)).
    TweenHandle& SetDelay(float seconds);
    // true: the tween runs on unscaled time and moves while timeScale is 0.
    TweenHandle& SetUpdate(bool unscaledTime);
    // Tween::Pause, Play, Restart and Kill reach every tween tagged with the id.
    TweenHandle& SetId(int id);
    // false keeps the tween after it completes, paused at its end, for Restart.
    TweenHandle& SetAutoKill(bool autoKill);
    // Binds the tween to an object: it dies, untouched, when the object is destroyed, and
    // Tween::KillTarget finds it. Tweens made on a transform are bound to it already.
    TweenHandle& SetTarget(const Object& target);
    TweenHandle& OnStart(std::function<void()> callback);
    TweenHandle& OnUpdate(std::function<void()> callback);
    TweenHandle& OnComplete(std::function<void()> callback);

    void Pause();
    // Resumes a paused tween; nothing for one that has completed (use Restart).
    void Play();
    // Back to the start values and playing again, after the delay unless told otherwise.
    void Restart(bool includeDelay = true);
    // complete = true first jumps to the end and runs OnComplete (not for endless loops).
    void Kill(bool complete = false);
    // Runs back from where it is to its start at its own speed, then stays paused there.
    void SmoothRewind();

    bool IsActive() const { return core_ && !core_->killed; }
    bool IsPlaying() const { return IsActive() && core_->playing; }

protected:
    detail::TweenCore& Core() const;
    std::shared_ptr<detail::TweenCore> core_;

    friend class TweenSequence;
};

}  // namespace engine
