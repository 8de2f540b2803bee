#pragma once
// A camera rig that drives its own object: it follows a target at an offset and aims at
// another, each with damping, so that a camera on the same object glides instead of snapping.
//
// Follow: the goal is the follow target's position plus followOffset, the offset turned by the
// target's heading (its yaw about world up, so that slopes and rolls do not swing the rig). The
// object closes the gap along each axis of that heading frame with the axis's damping: about the
// seconds to cover most of the gap; 0 reaches the goal in the same frame. Without a follow target
// the object stays where it is (a parent may move it, as a shake does).
// Aim: the object turns to face the look-at target, yaw and pitch damped on their own; without a
// look-at target its rotation is left alone.
// Runs in LateUpdate, after the targets have moved for the frame.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class VirtualCamera final : public Component {
public:
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    // Metres in the follow target's heading frame: x right, y up, z forward.
    Vector3 followOffset{0, 0, 0};
    // Seconds, per axis of the heading frame; 0 or less: none.
    Vector3 followDamping{1, 1, 1};
    float aimHorizontalDamping = 0.5f;
    float aimVerticalDamping = 0.5f;

    // Where the follow goal is now; the object's position without a follow target.
    Vector3 FollowGoal() const;
    // Jumps to the goal and the aim at once, as after a cut.
    void Snap();

    void LateUpdate() override;

    // The share of a gap closed over deltaTime with this damping: 1 for no damping, and a gap
    // left at 1 % after damping seconds.
    static float DampFraction(float damping, float deltaTime);

private:
    void Place(float deltaTime);
};

}  // namespace engine
