/*
 * Passes settings and controls on to the tween core that copies of a handle share. Setters go
 * through Core, which needs a tween, write straight into its fields and return the handle for
 * chaining. Controls do nothing on an empty handle and leave it to the core to ignore a killed or
 * nested tween.
 */
#include "engine/tween/TweenHandle.h"

#include <cassert>

namespace engine {

// The assert is compiled out under NDEBUG, so having a tween here is the caller's duty.
detail::TweenCore& TweenHandle::Core() const {
    assert(core_ && "empty TweenHandle: assign it from a Tween:: call before setting it up");
    return *core_;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    Core().ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType loopType) {
    detail::TweenCore& c = Core();
    // Keeps loops at -1 or at least 1: -5 becomes -1, 0 becomes 1 and 3 stays 3.
    c.loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    c.loopType = loopType;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    detail::TweenCore& c = Core();
    // A negative or NaN delay becomes 0, as neither is greater than zero.
    c.delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool unscaledTime) {
    Core().unscaled = unscaledTime;
    return *this;
}

TweenHandle& TweenHandle::SetId(int id) {
    detail::TweenCore& c = Core();
    c.hasId = true;
    c.id = id;
    return *this;
}

TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
    Core().autoKill = autoKill;
    return *this;
}

TweenHandle& TweenHandle::SetTarget(const Object& target) {
    Core().SetTarget(target);
    return *this;
}

TweenHandle& TweenHandle::OnStart(std::function<void()> callback) {
    Core().onStart = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    Core().onUpdate = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    Core().onComplete = std::move(callback);
    return *this;
}

void TweenHandle::Pause() {
    if (core_) core_->Pause();
}
void TweenHandle::Play() {
    if (core_) core_->Play();
}
void TweenHandle::Restart(bool includeDelay) {
    if (core_) core_->Restart(includeDelay);
}
void TweenHandle::Kill(bool complete) {
    if (core_) core_->Kill(complete);
}
void TweenHandle::SmoothRewind() {
    if (core_) core_->SmoothRewind();
}

}  // namespace engine
