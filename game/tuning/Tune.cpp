/*
 * Derives an entry's power afresh on each call, storing nothing.
 */
#include "game/tuning/Tune.h"

#include "game/sdk/RemoteConfigValues.h"

namespace game {

float Tune::GetPowerIncrease() const {
    // Not clamped: base 2 with adjustment -3 gives -1.
    return powerIncrease + ZephlinSDK::RemoteConfigValues::runnerGatePowerAdjustment;
}

}  // namespace game
