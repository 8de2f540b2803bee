/*
 * Moves its object in physics steps, whose fixed length makes the eased mode close an equal share
 * of the gap each time.
 */
#include "game/streetrace/RacingCameraFollower.h"

#include "engine/core/Time.h"

namespace game {
using namespace engine;

void RacingCameraFollower::FixedUpdate() {
    if (!TargetObj) return;
    const Vector3 goal = TargetObj->transform().position() + Offset;
    if (!LerpFollow) {
        transform().SetPosition(goal);
        return;
    }
    // LerpSpeed 5 with a 0.02 s step gives 0.1; the clamp keeps large speeds from overshooting the
    // goal.
    const float share = Mathf::Clamp01(LerpSpeed * Time::fixedDeltaTime);
    transform().SetPosition(engine::Lerp(transform().position(), goal, share));
}

}  // namespace game
