#pragma once
// A finish-line trigger: reports the race's result on contact with a car tagged "Player" or
// "AIPlayer". It reports through the drag race manager, which keeps the one result and the one
// player finish per race, so the trigger and the manager's own check never report twice.
//
// Scene: raceManager; a trigger collider on the same object.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/spline/SplineFollower.h"

namespace game {

class DragRaceManager;

class DragFinishManager : public engine::Component {
public:
    engine::Ref<DragRaceManager> raceManager;

private:
    bool WinnerSet = false;

public:
    engine::Ref<engine::SplineFollower> splineFollower;
    bool PlayerWon = false;
    bool OpponentWon = false;
    // The player crossed here; the manager glides the camera to this trigger.
    bool lookAtCar = false;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
