/*
 * Builds a timeline by placing pieces at times in the sequence core. An append goes at the current
 * duration and records that time in lastStart, where Join then places its piece, so the order of
 * the building calls decides the result.
 */
#include "engine/tween/TweenSequence.h"

#include <cassert>

namespace engine {

TweenSequence::TweenSequence(std::shared_ptr<detail::SequenceCore> core) : TweenHandle(std::move(core)) {}

// The unchecked cast holds because the constructor accepts only a SequenceCore.
detail::SequenceCore& TweenSequence::Seq() const { return static_cast<detail::SequenceCore&>(Core()); }

TweenSequence& TweenSequence::Append(const TweenHandle& tween) {
    assert(tween.core_ && "Append needs a tween: the handle is empty");
    detail::SequenceCore& s = Seq();
    if (!tween.core_) return *this;
    s.lastStart = s.duration;
    s.Insert(s.duration, tween.core_);
    return *this;
}

TweenSequence& TweenSequence::Join(const TweenHandle& tween) {
    assert(tween.core_ && "Join needs a tween: the handle is empty");
    detail::SequenceCore& s = Seq();
    if (!tween.core_) return *this;
    s.Insert(s.lastStart, tween.core_);
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    detail::SequenceCore& s = Seq();
    // At duration 1, an interval of 0.5 leaves lastStart at 1 and duration at 1.5: a Join now
    // lands at 1, the next Append at 1.5.
    s.lastStart = s.duration;
    s.duration += seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
    detail::SequenceCore& s = Seq();
    s.lastStart = s.duration;
    s.InsertCallback(s.duration, std::move(callback));
    return *this;
}

}  // namespace engine
