#pragma once
// A car's cyclic pool of skid-mark trails: one follows a wheel while the car slides.
//
// Scene: TrailPool (at least one trail; an empty pool logs one line and does nothing).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/streetrace/WheelTrail.h"

namespace game {

class WheelTrailHandler : public engine::Component {
public:
    std::vector<engine::Ref<WheelTrail>> TrailPool;
    // Next pool index, wrapping to 0.
    int trailCounter = 0;
    bool IsTrailActivated = false;
    engine::Ref<WheelTrail> activeTrail;

    // Repeated calls in the same state do nothing.
    void ActivateTrail();
    void DeactivateTrail();

private:
    // An empty pool is reported once, not on every frame of a drift.
    bool emptyPoolLogged_ = false;
};

}  // namespace game
