#pragma once
// The car's trigger collider: reacts to the level's tagged triggers (gates, the runner end,
// nitro bottles, coins, brick walls, the drift and money section markers). Every tag is
// tested on every contact, in a fixed order.
//
// Scene (car template, on the object of the car's trigger): carTuningManager, playerController.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace game {

class CarTuningManager;
class Gate;
class PlayerController;

class PlayerCollider : public engine::Component {
public:
    engine::Ref<CarTuningManager> carTuningManager;
    engine::Ref<PlayerController> playerController;

    void OnTriggerEnter(engine::Collider& other) override;

    // A plain gate fits its part at once; a rewarded one only after a watched advert.
    void GatePassed(engine::Collider& other);
    // Fits the passed gate's part, hides the gate and re-evaluates the level's gates.
    void RewardedGateAction();

private:
    engine::Ref<Gate> passedGate;

public:
    // The references the scene must set (see game/core/README.md).
    void DescribeReferences(engine::ReferenceList& refs) const override;
};

}  // namespace game
