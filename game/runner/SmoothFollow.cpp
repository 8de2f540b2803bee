/*
 * Keeps a camera behind its target, easing each world axis towards a goal point and turning to the
 * target's heading. Shake and TiltCameraUp never move the camera themselves: they change state
 * that LateUpdate reads when it builds the next rotation.
 */
#include "game/runner/SmoothFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/PortableMath.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

namespace game {

using engine::Mathf::Clamp01;

void SmoothFollow::Start() {
    xFollowSpeed = 150.0f;
    yFollowSpeed = 100.0f;
    zFollowSpeed = 100.0f;
    distanceBehind = 5.0f;
    offset = {0.0f, 3.3f, 0.0f};
    originalXRotation = 33.0f;
    runnerXRotation = 22.0f;
}

void SmoothFollow::LateUpdate() {
    if (!target) {
        // Once each time the target goes missing, not every frame.
        if (!targetMissingLogged) engine::Debug::LogWarning("Target object not assigned!");
        targetMissingLogged = true;
        return;
    }
    targetMissingLogged = false;
    const engine::Vector3 forward = target->forward();
    // The offset is added in world axes, so it does not turn with the target. For a target at the
    // origin heading along +z the goal is (0, 3.3, -5).
    const engine::Vector3 goal = target->position() - forward * distanceBehind + offset;
    const float dt = engine::Time::deltaTime;
    engine::Vector3 p = transform().position();
    p.x += (goal.x - p.x) * Clamp01(xFollowSpeed * dt);
    p.y += (goal.y - p.y) * Clamp01(yFollowSpeed * dt);
    p.z += (goal.z - p.z) * Clamp01(zFollowSpeed * dt);
    float yaw = 0.0f;
    // A heading straight up or down has no yaw and keeps 0. Otherwise +x gives 90, and -x gives
    // -90, stored as 270.
    if (forward.x != 0.0f || forward.z != 0.0f) {
        yaw = engine::Mathf::Atan2(forward.x, forward.z) * engine::Mathf::Rad2Deg;
        if (yaw < 0.0f) yaw += 360.0f;
    }
    engine::Vector3 wobble{0, 0, 0};
    if (shakeLeft > 0.0f) {
        // The fade is linear: a 2 degree shake of 0.5 s has 1 degree left after 0.25 s, and
        // exactly 0 on its last frame.
        shakeLeft = std::max(shakeLeft - dt, 0.0f);
        // Fixed frequencies rather than random draws, so that a shake leaves the game's one
        // generator, and with it a replay, as it was.
        const float t = shakeLength - shakeLeft, fade = shakeDegrees * shakeLeft / shakeLength;
        wobble = {fade * std::sin(t * 71.0f), fade * 0.6f * std::sin(t * 53.0f + 1.3f),
                  fade * std::sin(t * 89.0f + 2.1f)};
    }
    transform().SetPositionAndRotation(
        p, engine::Quat::Euler(originalXRotation + wobble.x, yaw + wobble.y, wobble.z));
}

void SmoothFollow::Shake(float seconds, float degrees) {
    // Also keeps shakeLength above 0 whenever a shake runs, as LateUpdate divides by it.
    if (seconds <= 0.0f) return;
    shakeLeft = shakeLength = seconds;
    shakeDegrees = degrees;
}

void SmoothFollow::TiltCameraUp() {
    engine::Tween::Float(originalXRotation, runnerXRotation, 0.5f, [this](float v) { originalXRotation = v; })
        .SetEase(engine::Ease::OutCubic)
        .SetTarget(*this);
}

}  // namespace game
