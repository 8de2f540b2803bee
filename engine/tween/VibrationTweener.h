#pragma once
// Punches and shakes: a chain of offsets from the start value that begins and ends at zero.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine::detail {

class VibrationTweener final : public Tweener {
public:
    using Keyframes = std::function<std::vector<Vector3>()>;
    // capture remembers the start value; apply shows start + offset (zero at the end).
    VibrationTweener(std::function<void()> capture, std::function<void(const Vector3& offset)> apply,
                     Keyframes keyframes)
        : capture_(std::move(capture)), apply_(std::move(apply)), keyframes_(std::move(keyframes)) {}

    // Towards the punch, then back and forth with falling strength; elasticity in [0, 1] is how
    // far each swing goes past the start.
    static std::vector<Vector3> Punch(const Vector3& punch, float duration, int vibrato, float elasticity);
    // Each step turns from the opposite of the last one by up to randomness degrees, drawn from
    // engine::Random when the shake starts. A vector strength scales each axis; a uniform one
    // gives every direction the same reach.
    static std::vector<Vector3> Shake(const Vector3& strength, bool uniform, float duration, int vibrato,
                                      float randomness, bool fadeOut);

    void Startup() override;
    void Release() override;

protected:
    // The ease shapes every segment between two keyframes.
    void Apply(float progress) override;

private:
    std::function<void()> capture_;
    std::function<void(const Vector3&)> apply_;
    Keyframes keyframes_;
    std::vector<Vector3> keys_;
};

}  // namespace engine::detail
