/*
 * Computes chains of keyframe offsets for punches and shakes and plays them back by interpolating
 * between neighbours. Startup captures the start value and then asks for the chain, so the keys
 * stay the same through all loops. Apply spreads progress evenly over the segments and hands the
 * resulting offset to apply_.
 */
#include "engine/tween/VibrationTweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/PortableMath.h"
#include "engine/core/Random.h"

namespace engine::detail {
namespace {

// vibrato is segments per second: 10 over 0.45 s gives 4.5, cut to 4. The minimum of two leaves a
// key between the zero ends and keeps Fade from dividing by zero.
int Segments(float duration, int vibrato) {
    return std::max(2, static_cast<int>(static_cast<float>(std::max(vibrato, 0)) * duration));
}

// Strength falls linearly from the first swing to the last.
float Fade(int i, int segments) {
    // With 5 segments, keys 1 to 4 get 1, 0.75, 0.5 and 0.25.
    return static_cast<float>(segments - i) / static_cast<float>(segments - 1);
}

// Equal steps in z cover equal areas of a sphere, so an even z and an even angle favour no
// direction; r brings the vector to unit length.
Vector3 RandomDirection() {
    const float z = Random::Range(-1.0f, 1.0f);
    const float angle = Random::Range(0.0f, 2.0f * Mathf::PI);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * Mathf::Cos(angle), r * Mathf::Sin(angle), z};
}

}  // namespace

std::vector<Vector3> VibrationTweener::Punch(const Vector3& punch, float duration, int vibrato,
                                             float elasticity) {
    const int n = Segments(duration, vibrato);
    const float e = Mathf::Clamp01(elasticity);
    std::vector<Vector3> keys(static_cast<size_t>(n) + 1, Vec3::zero);
    // The ends stay zero. With n = 4 and e = 0.5, the inner keys are 1, -1/3 and 1/3 of the punch.
    for (int i = 1; i < n; ++i)
        keys[static_cast<size_t>(i)] = punch * (Fade(i, n) * (i % 2 == 1 ? 1.0f : -e));
    return keys;
}

std::vector<Vector3> VibrationTweener::Shake(const Vector3& strength, bool uniform, float duration,
                                             int vibrato, float randomness, bool fadeOut) {
    const int n = Segments(duration, vibrato);
    std::vector<Vector3> keys(static_cast<size_t>(n) + 1, Vec3::zero);
    // A strength near zero has no direction to normalize.
    if (glm::length(strength) < 1e-6f) return keys;
    const float spread = std::clamp(randomness, 0.0f, 180.0f);
    Vector3 dir =
        uniform ? RandomDirection() : glm::normalize(strength) * (Random::Range(0, 2) == 0 ? 1.0f : -1.0f);
    for (int i = 1; i < n; ++i) {
        if (i > 1) {
            Vector3 axis = glm::cross(dir, RandomDirection());
            // A random direction almost parallel to dir gives no usable axis, so a fixed one that
            // is not close to dir replaces it.
            if (glm::length(axis) < 1e-4f)
                axis = glm::cross(dir, std::abs(dir.x) < 0.9f ? Vec3::right : Vec3::up);
            dir = Quat::AngleAxis(Random::Range(-spread, spread), axis) * -dir;
        }
        // The product is per axis, so an axis with zero strength stays still.
        keys[static_cast<size_t>(i)] = strength * dir * (fadeOut ? Fade(i, n) : 1.0f);
    }
    return keys;
}

void VibrationTweener::Startup() {
    if (capture_) capture_();
    if (keyframes_) keys_ = keyframes_();
}

void VibrationTweener::Apply(float progress) {
    if (!apply_) return;
    // Both ends send an exact zero, so no rounding is left on the target.
    if (keys_.size() < 2 || progress >= 1.0f || progress <= 0.0f) {
        apply_(Vec3::zero);
        return;
    }
    const int segments = static_cast<int>(keys_.size()) - 1;
    const float s = progress * static_cast<float>(segments);
    // With 4 segments, progress 0.55 gives s = 2.2: segment 2, 0.2 of the way in. The min keeps i
    // + 1 a valid key if the product rounds up to segments.
    const int i = std::min(static_cast<int>(s), segments - 1);
    const float e = Easing::Evaluate(ease, s - static_cast<float>(i));
    const Vector3& a = keys_[static_cast<size_t>(i)];
    const Vector3& b = keys_[static_cast<size_t>(i) + 1];
    apply_(a + (b - a) * e);
}

void VibrationTweener::Release() {
    capture_ = nullptr;
    apply_ = nullptr;
    keyframes_ = nullptr;
    Tweener::Release();
}

}  // namespace engine::detail
