#pragma once
// A car's cyclic pool of drift smoke: one system plays while the car drifts.
//
// Scene: SmokePool (at least one system; an empty pool logs one line and does nothing).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class DriftSmokeHandler : public engine::Component {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> SmokePool;
    // Next pool index, wrapping to 0.
    int smokeCounter = 0;
    bool IsSmokeActivated = false;
    engine::Ref<engine::ParticleSystem> activeSmoke;

    // Repeated calls in the same state do nothing; a stopped system lets its particles fade.
    void ActivateDriftSmoke();
    void DeactivateDriftSmoke();

private:
    // An empty pool is reported once, not on every frame of a drift.
    bool emptyPoolLogged_ = false;
};

}  // namespace game
