/*
 * Creates the ready-made tweens and controls running ones by id or target. A factory wraps reading
 * and writing a value in lambdas, puts them in a tween core, adds that core to the current scene's
 * TweenSystem and returns a handle to it. Transform tweens reach their object through a raw
 * pointer, so they are also given that object as their target. Punches and shakes share Vibrate,
 * which shows offsets around a remembered start value. The control calls walk the same system and
 * act on the cores that match.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/VibrationTweener.h"

namespace engine {
namespace {

// Looked up afresh at each call, so the control functions below see only the tweens of the scene
// that is current when they are called.
TweenSystem& Tweens() { return Scene::Current().System<TweenSystem>(); }

// The shortest way between two rotations; the ease may carry it past the end and back. Both
// ends are shown exactly.
struct SlerpMix {
    // The eased fraction may leave [0, 1], hence the unclamped slerp: with OutBack a 90 degree
    // turn swings to about 99 degrees before it settles. Returning the ends as given spares them
    // the rounding of slerp and normalize.
    static Quaternion At(const Quaternion& from, const Quaternion& to, Ease ease, float progress) {
        if (progress >= 1.0f) return to;
        if (progress <= 0.0f) return from;
        return glm::normalize(Quat::SlerpUnclamped(from, to, Easing::Evaluate(ease, progress)));
    }
};
using RotationTweener = detail::ValueTweener<Quaternion, SlerpMix>;

}  // namespace

TweenHandle Tween::Register(std::shared_ptr<detail::TweenCore> core, float duration) {
    // Zero, negative and NaN durations all become 0, as NaN fails the comparison too.
    core->duration = duration > 0.0f ? duration : 0.0f;
    // Add has to come before the move below, which leaves core empty.
    Tweens().Add(core);
    return TweenHandle(std::move(core));
}

TweenHandle Tween::Float(float from, float to, float duration, std::function<void(float)> onUpdate) {
    // The start is the fixed from value rather than something read from an object, and no target
    // is passed. The check in the setter matters because calling an empty std::function throws.
    return To([from] { return from; },
              [onUpdate = std::move(onUpdate)](float v) {
                  if (onUpdate) onUpdate(v);
              },
              to, duration);
}

TweenHandle Tween::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    // A tween that shows nothing: its duration is the delay and its completion is the call. A
    // delay of zero or less becomes a duration of 0 in Register.
    class Wait final : public detail::Tweener {
    protected:
        void Apply(float) override {}
    };
    TweenHandle h = Register(std::make_shared<Wait>(), delay);
    h.OnComplete(std::move(callback)).SetUpdate(ignoreTimeScale);
    return h;
}

TweenSequence Tween::Sequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    // Added directly instead of through Register, because an empty sequence has no duration to
    // give yet.
    Tweens().Add(core);
    return TweenSequence(std::move(core));
}

// --- transforms ----------------------------------------------------------------------

TweenHandle Tween::Move(Transform& t, const Vector3& end, float duration) {
    // Works in world space through position() and SetPosition, whereas LocalMove uses the
    // localPosition field, relative to the parent.
    Transform* p = &t;
    return To(
        t, [p] { return p->position(); }, [p](const Vector3& v) { p->SetPosition(v); }, end, duration);
}

TweenHandle Tween::LocalMove(Transform& t, const Vector3& end, float duration) {
    Transform* p = &t;
    return To(
        t, [p] { return p->localPosition; }, [p](const Vector3& v) { p->localPosition = v; }, end, duration);
}

TweenHandle Tween::LocalMoveX(Transform& t, float end, float duration) {
    // Reads and writes x alone, so it can run beside a tween of y or z on the same transform. From
    // (1, 2, 3) to an end of 5, y and z keep 2 and 3 unless something else moves them.
    Transform* p = &t;
    return To(
        t, [p] { return p->localPosition.x; }, [p](float v) { p->localPosition.x = v; }, end, duration);
}

TweenHandle Tween::LocalMoveY(Transform& t, float end, float duration) {
    Transform* p = &t;
    return To(
        t, [p] { return p->localPosition.y; }, [p](float v) { p->localPosition.y = v; }, end, duration);
}

TweenHandle Tween::Rotate(Transform& t, const Vector3& end, float duration, RotateMode mode) {
    Transform* p = &t;
    // Here the Euler angles are tweened as plain numbers, so an end of 720 on an axis that starts
    // at 0 makes two full turns. The quaternion branch below cannot do that: 720 is the same
    // rotation as 0, and from 0 to 270 it turns 90 degrees the other way.
    if (mode == RotateMode::FastBeyond360)
        return To(
            t, [p] { return p->eulerAngles(); }, [p](const Vector3& v) { p->SetEulerAngles(v); }, end,
            duration);
    TweenHandle h = Register(
        std::make_shared<RotationTweener>([p] { return p->rotation(); },
                                          [p](const Quaternion& q) { p->SetRotation(q); }, Quat::Euler(end)),
        duration);
    // The To overloads above take the target as their first argument; Register does not, so it is
    // set here. Without it KillTarget would not find this tween.
    return h.SetTarget(t);
}

TweenHandle Tween::LocalRotate(Transform& t, const Vector3& end, float duration, RotateMode mode) {
    Transform* p = &t;
    // The same choice as in Rotate, but on the rotation relative to the parent.
    if (mode == RotateMode::FastBeyond360)
        return To(
            t, [p] { return p->localEulerAngles(); }, [p](const Vector3& v) { p->SetLocalEulerAngles(v); },
            end, duration);
    TweenHandle h = Register(std::make_shared<RotationTweener>(
                                 [p] { return p->localRotation; },
                                 [p](const Quaternion& q) { p->localRotation = q; }, Quat::Euler(end)),
                             duration);
    return h.SetTarget(t);
}

TweenHandle Tween::Scale(Transform& t, const Vector3& end, float duration) {
    Transform* p = &t;
    return To(
        t, [p] { return p->localScale; }, [p](const Vector3& v) { p->localScale = v; }, end, duration);
}

TweenHandle Tween::Scale(Transform& t, float end, float duration) {
    return Scale(t, Vector3{end, end, end}, duration);
}

TweenHandle Tween::ScaleZ(Transform& t, float end, float duration) {
    Transform* p = &t;
    return To(
        t, [p] { return p->localScale.z; }, [p](float v) { p->localScale.z = v; }, end, duration);
}

// --- punches and shakes --------------------------------------------------------------

namespace {

// A vibration of one transform value around the value it had when the tween started.
template <class Read, class Show>
TweenHandle Vibrate(
    Transform& t, float duration, Read read, Show show, detail::VibrationTweener::Keyframes keys,
    const std::function<TweenHandle(std::shared_ptr<detail::TweenCore>, float)>& registerCore) {
    using Value = decltype(read(t));
    // Shared by the two lambdas below, so that the value the first one stores is the one the
    // second one sees. The read made here only fills it until the tween starts and reads again.
    auto start = std::make_shared<Value>(read(t));
    Transform* p = &t;
    auto core = std::make_shared<detail::VibrationTweener>(
        [p, start, read] { *start = read(*p); },
        [p, start, show](const Vector3& offset) { show(*p, *start, offset); }, std::move(keys));
    TweenHandle h = registerCore(std::move(core), duration);
    return h.SetTarget(t);
}

}  // namespace

TweenHandle Tween::PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato,
                              float elasticity) {
    // The keys are passed as a callable, not as a finished list. Its [=] copies the vector behind
    // the punch reference, so the caller's vector need not outlive this call.
    return Vibrate(
        t, duration, [](Transform& x) { return x.localScale; },
        [](Transform& x, const Vector3& start, const Vector3& offset) { x.localScale = start + offset; },
        [=] { return detail::VibrationTweener::Punch(punch, duration, vibrato, elasticity); }, Register);
}

TweenHandle Tween::PunchRotation(Transform& t, const Vector3& punch, float duration, int vibrato,
                                 float elasticity) {
    return Vibrate(
        t, duration, [](Transform& x) { return x.localRotation; },
        [](Transform& x, const Quaternion& start, const Vector3& offset) {
            // Multiplying on the right turns the offset about the axes of the start rotation, not
            // those of the parent. A zero offset returns start itself, so a vibration that ends at
            // zero leaves no rounding behind.
            x.localRotation = offset == Vec3::zero ? start : start * Quat::Euler(offset);
        },
        [=] { return detail::VibrationTweener::Punch(punch, duration, vibrato, elasticity); }, Register);
}

TweenHandle Tween::ShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness,
                                 bool fadeOut) {
    // One strength is spread over the three axes and Shake gets true as its second argument. The
    // overload with a vector passes false, so a strength of 10 and a vector {10, 10, 10} are not
    // the same call.
    return Vibrate(
        t, duration, [](Transform& x) { return x.localRotation; },
        [](Transform& x, const Quaternion& start, const Vector3& offset) {
            x.localRotation = offset == Vec3::zero ? start : start * Quat::Euler(offset);
        },
        [=] {
            return detail::VibrationTweener::Shake(Vector3{strength, strength, strength}, true, duration,
                                                   vibrato, randomness, fadeOut);
        },
        Register);
}

TweenHandle Tween::ShakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato,
                                 float randomness, bool fadeOut) {
    return Vibrate(
        t, duration, [](Transform& x) { return x.localRotation; },
        [](Transform& x, const Quaternion& start, const Vector3& offset) {
            x.localRotation = offset == Vec3::zero ? start : start * Quat::Euler(offset);
        },
        [=] {
            return detail::VibrationTweener::Shake(strength, false, duration, vibrato, randomness, fadeOut);
        },
        Register);
}

namespace {
Vector3 ShakenPosition(const Vector3& start, const Vector3& offset, bool snapping) {
    if (offset == Vec3::zero) return start;
    const Vector3 v = start + offset;
    return snapping ? Vector3{std::round(v.x), std::round(v.y), std::round(v.z)} : v;
}
}  // namespace

TweenHandle Tween::ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                                 bool snapping, bool fadeOut) {
    // Shakes localPosition, so the object still follows its parent meanwhile. Snapping rounds the
    // local coordinates to whole units, not the world ones.
    return Vibrate(
        t, duration, [](Transform& x) { return x.localPosition; },
        [snapping](Transform& x, const Vector3& start, const Vector3& offset) {
            x.localPosition = ShakenPosition(start, offset, snapping);
        },
        [=] {
            return detail::VibrationTweener::Shake(Vector3{strength, strength, strength}, true, duration,
                                                   vibrato, randomness, fadeOut);
        },
        Register);
}

TweenHandle Tween::ShakePosition(Transform& t, float duration, const Vector3& strength, int vibrato,
                                 float randomness, bool snapping, bool fadeOut) {
    // Takes a strength for each axis and otherwise works as the overload above, apart from the
    // false it passes to Shake.
    return Vibrate(
        t, duration, [](Transform& x) { return x.localPosition; },
        [snapping](Transform& x, const Vector3& start, const Vector3& offset) {
            x.localPosition = ShakenPosition(start, offset, snapping);
        },
        [=] {
            return detail::VibrationTweener::Shake(strength, false, duration, vibrato, randomness, fadeOut);
        },
        Register);
}

// --- control -------------------------------------------------------------------------

int Tween::Pause(int id) {
    // Tests hasId first, so that a tween without an id is not matched by whatever number its id
    // field holds. Several tweens may share an id, and the action applies to each match.
    return Tweens().ForEach([id](const detail::TweenCore& t) { return t.hasId && t.id == id; },
                            [](detail::TweenCore& t) { t.Pause(); });
}

int Tween::Play(int id) {
    return Tweens().ForEach([id](const detail::TweenCore& t) { return t.hasId && t.id == id; },
                            [](detail::TweenCore& t) { t.Play(); });
}

int Tween::Restart(int id) {
    return Tweens().ForEach([id](const detail::TweenCore& t) { return t.hasId && t.id == id; },
                            [](detail::TweenCore& t) { t.Restart(true); });
}

int Tween::Kill(int id, bool complete) {
    return Tweens().ForEach([id](const detail::TweenCore& t) { return t.hasId && t.id == id; },
                            [complete](detail::TweenCore& t) { t.Kill(complete); });
}

int Tween::KillTarget(const Object& target, bool complete) {
    // Compares addresses, so only tweens whose target is this very object match. Tweens made for a
    // Transform have that Transform as target, and passing another component of the same object
    // does not reach them.
    const Object* p = &target;
    return Tweens().ForEach([p](const detail::TweenCore& t) { return t.target == p; },
                            [complete](detail::TweenCore& t) { t.Kill(complete); });
}

int Tween::SmoothRewindTarget(const Object& target) {
    const Object* p = &target;
    // Matches as KillTarget does, but the tweens are asked to run back instead of being killed.
    return Tweens().ForEach([p](const detail::TweenCore& t) { return t.target == p; },
                            [](detail::TweenCore& t) { t.SmoothRewind(); });
}

}  // namespace engine
