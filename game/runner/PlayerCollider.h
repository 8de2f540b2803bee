#pragma once
// The car's trigger collider: reacts to the level's tagged triggers (gates, the runner end,
// nitro bottles, coins, brick walls, the drift and money section markers). Every tag is
// tested on every contact, in a fixed order.
//
// Scene (car template, on the object of the car's trigger): carTuningManager, playerController.
#include <vector>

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
    void OnTriggerExit(engine::Collider& other) override;
    // Gates first met edge to edge count once the car is really inside them.
    void FixedUpdate() override;

    // A plain gate fits its part at once; a rewarded one only after a watched advert. A gate of
    // a group that has already been passed, or one the car only touches edge to edge, is not
    // passed.
    void GatePassed(engine::Collider& other);
    // Fits the passed gate's part, hides the gate, closes its group and re-evaluates the level's
    // gates.
    void RewardedGateAction();

private:
    engine::Ref<Gate> passedGate;
    // Gate triggers the car touches without reaching into them across the track.
    std::vector<engine::Ref<engine::Collider>> grazedGates_;

public:
    // The references the scene must set (see game/core/README.md).
    void DescribeReferences(engine::ReferenceList& refs) const override;
};

}  // namespace game
