#pragma once
// Tweens of the current scene: values, transforms, punches, shakes, sequences and delayed
// calls, and control by id or by target. Every call acts on Scene::Current()'s TweenSystem.
//
//   Tween::LocalMove(part, target, 0.3f).OnComplete([this] { Shake(); });
//   Tween::To(*image, [image] { return image->fillAmount; }, [image](float v) { image->fillAmount = v; },
//             image->fillAmount + 0.25f, 1.0f).SetEase(Ease::OutSine);
//   Tween::DelayedCall(3.0f, [this] { timedOut = true; }).SetTarget(*this);
//
// A tween bound to a target (every transform tween, and To with a target) dies with it without
// touching it. Closures of an unbound tween must outlive it, or bind it with SetTarget.
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSequence.h"

namespace engine {

enum class RotateMode {
    Fast,           // the shortest way to the end rotation
    FastBeyond360,  // Euler angles straight from start to end: 0 -> 720 turns twice
};

class Tween {
public:
    template <class Getter>
    using ValueOf = std::decay_t<std::invoke_result_t<Getter&>>;

    // From what getter reads when the tween starts to end. The value type (float, double,
    // Vector2, Vector3, Color) is the getter's.
    template <class Getter, class Setter>
    static TweenHandle To(Getter getter, Setter setter, const ValueOf<Getter>& end, float duration) {
        using T = ValueOf<Getter>;
        return Register(std::make_shared<detail::ValueTweener<T>>(std::move(getter), std::move(setter), end),
                        duration);
    }
    template <class Getter, class Setter>
    static TweenHandle To(const Object& target, Getter getter, Setter setter, const ValueOf<Getter>& end,
                          float duration) {
        TweenHandle h = To(std::move(getter), std::move(setter), end, duration);
        h.SetTarget(target);
        return h;
    }
    // A plain number from `from` to `to`, handed to onUpdate every frame.
    static TweenHandle Float(float from, float to, float duration, std::function<void(float)> onUpdate);
    // A tween that only waits, then calls back.
    static TweenHandle DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false);
    static TweenSequence Sequence();

    static TweenHandle Move(Transform& t, const Vector3& end, float duration);
    static TweenHandle LocalMove(Transform& t, const Vector3& end, float duration);
    static TweenHandle LocalMoveX(Transform& t, float end, float duration);
    static TweenHandle LocalMoveY(Transform& t, float end, float duration);
    // Euler angles in degrees.
    static TweenHandle Rotate(Transform& t, const Vector3& end, float duration,
                              RotateMode mode = RotateMode::Fast);
    static TweenHandle LocalRotate(Transform& t, const Vector3& end, float duration,
                                   RotateMode mode = RotateMode::Fast);
    static TweenHandle Scale(Transform& t, const Vector3& end, float duration);
    static TweenHandle Scale(Transform& t, float end, float duration);
    static TweenHandle ScaleZ(Transform& t, float end, float duration);

    // Punches and shakes end exactly where they started. vibrato: swings per second
    // (at least one out and back); elasticity in [0, 1]: how far each swing goes past the
    // start; randomness in degrees [0, 180]. The tween's ease shapes each swing.
    static TweenHandle PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato,
                                  float elasticity);
    // Euler degrees, in the transform's own frame.
    static TweenHandle PunchRotation(Transform& t, const Vector3& punch, float duration, int vibrato,
                                     float elasticity);
    static TweenHandle ShakeRotation(Transform& t, float duration, float strength, int vibrato,
                                     float randomness, bool fadeOut);
    static TweenHandle ShakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato,
                                     float randomness, bool fadeOut);
    // Local position; snapping rounds it to whole units while shaking.
    static TweenHandle ShakePosition(Transform& t, float duration, float strength, int vibrato,
                                     float randomness, bool snapping, bool fadeOut);
    static TweenHandle ShakePosition(Transform& t, float duration, const Vector3& strength, int vibrato,
                                     float randomness, bool snapping, bool fadeOut);

    // By id or target; each returns how many tweens it reached. Tweens inside a sequence
    // answer to the sequence only.
    static int Pause(int id);
    static int Play(int id);
    static int Restart(int id);
    static int Kill(int id, bool complete = false);
    static int KillTarget(const Object& target, bool complete = false);
    static int SmoothRewindTarget(const Object& target);

private:
    static TweenHandle Register(std::shared_ptr<detail::TweenCore> core, float duration);
};

}  // namespace engine
