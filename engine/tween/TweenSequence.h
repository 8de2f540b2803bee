#pragma once
// A handle on a sequence: tweens and callbacks on one timeline, played, looped, eased and
// controlled as one tween. Build it in the frame it was made, before it starts:
//
//   rise = Tween::Sequence()
//              .Append(Tween::LocalMoveY(label, startY - 80, 1.0f))
//              .Join(fade)
//              .OnComplete([this] { ResetLabel(); })
//              .SetEase(Ease::OutSine)
//              .SetAutoKill(false);
//   rise.Pause();  // then rise.Restart() for each replay
//
// The pieces start when the timeline reaches them and take their start values then; a
// restart or a restarting loop puts them back to those values.
#include <functional>
#include <memory>

#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class TweenSequence : public TweenHandle {
public:
    TweenSequence() = default;
    explicit TweenSequence(std::shared_ptr<detail::SequenceCore> core);

    // At the end of the timeline. The sequence takes the tween over: its own handle no longer
    // controls it.
    TweenSequence& Append(const TweenHandle& tween);
    // Together with the piece added last.
    TweenSequence& Join(const TweenHandle& tween);
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& AppendCallback(std::function<void()> callback);

    // The settings of TweenHandle, returning the sequence so that building can go on.
    TweenSequence& SetEase(Ease ease) { return Self(TweenHandle::SetEase(ease)); }
    TweenSequence& SetLoops(int loops, LoopType loopType = LoopType::Restart) {
        return Self(TweenHandle::SetLoops(loops, loopType));
    }
    TweenSequence& SetDelay(float seconds) { return Self(TweenHandle::SetDelay(seconds)); }
    TweenSequence& SetUpdate(bool unscaledTime) { return Self(TweenHandle::SetUpdate(unscaledTime)); }
    TweenSequence& SetId(int id) { return Self(TweenHandle::SetId(id)); }
    TweenSequence& SetAutoKill(bool autoKill) { return Self(TweenHandle::SetAutoKill(autoKill)); }
    TweenSequence& SetTarget(const Object& target) { return Self(TweenHandle::SetTarget(target)); }
    TweenSequence& OnStart(std::function<void()> f) { return Self(TweenHandle::OnStart(std::move(f))); }
    TweenSequence& OnUpdate(std::function<void()> f) { return Self(TweenHandle::OnUpdate(std::move(f))); }
    TweenSequence& OnComplete(std::function<void()> f) { return Self(TweenHandle::OnComplete(std::move(f))); }

private:
    TweenSequence& Self(TweenHandle&) { return *this; }
    detail::SequenceCore& Seq() const;
};

}  // namespace engine
