#pragma once
// The runner camera: sits behind and above the car and looks along its heading at a fixed
// downward pitch. It sets its own speeds, distance, offset and pitches when it starts.
//
// Scene (on the car template's camera object): nothing; the car sets target when it starts.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

class SmoothFollow : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    // Catch-up rates per second along each world axis; at 100 or more the camera sits on its
    // goal at any frame rate up to 100 frames per second.
    float xFollowSpeed = 0.125f;
    float yFollowSpeed = 0.125f;
    float zFollowSpeed = 0.125f;
    // Metres behind the target along its heading.
    float distanceBehind = 5.0f;
    engine::Vector3 offset{0, 0, 0};
    // Camera pitch in degrees, and the pitch the run tilts it to.
    float originalXRotation = 0.0f;
    float runnerXRotation = 0.0f;

    void Start() override;
    // Follows after every update; without a target it stays, warning once each time the
    // target goes missing.
    void LateUpdate() override;

    // Tilts to the run's pitch over 0.5 s.
    void TiltCameraUp();
    void UpdateTilt(float tilt) { originalXRotation = tilt; }
    // A jolt: the view wobbles by up to degrees about its pitch, yaw and roll, dying away over
    // seconds (scaled time). The position stays on its goal. A new shake replaces one running.
    void Shake(float seconds, float degrees);

private:
    bool targetMissingLogged = false;
    float shakeLeft = 0.0f, shakeLength = 0.0f, shakeDegrees = 0.0f;
};

}  // namespace game
