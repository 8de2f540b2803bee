#pragma once
// The runner car. For now it carries what the level needs to set it on the track; driving,
// steering and the hand-over to the drag race come with the runner.
//
// Scene (car template): splineFollower.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/spline/SplineFollower.h"

namespace game {

class PlayerController : public engine::Component {
public:
    // Moves the car along the level's path; the level gives it the path.
    engine::Ref<engine::SplineFollower> splineFollower;
};

}  // namespace game
