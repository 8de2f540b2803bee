#include "game/sdk/RemoteConfigValues.h"

namespace ZephlinSDK {

const std::vector<RemoteConfigValues::Field>& RemoteConfigValues::Fields() {
    static const std::vector<Field> fields = {
        // Up to an hour between interstitials.
        {"interCooldown", &interCooldown, 0, 3600},
        // From no boosts at all to twice the boosts.
        {"dragRaceDifficultyAdjustment", &dragRaceDifficultyAdjustment, -100, 100},
        {"runnerGatePowerAdjustment", &runnerGatePowerAdjustment, -100, 100},
        // The runner's speeds are about 15: it always moves forward, never absurdly fast.
        {"runnerSpeedAdjustment", &runnerSpeedAdjustment, -10, 30},
    };
    return fields;
}

void RemoteConfigValues::ResetToDefaults() {
    interCooldown = 0;
    dragRaceDifficultyAdjustment = 0;
    runnerGatePowerAdjustment = 0;
    runnerSpeedAdjustment = 0;
}

}  // namespace ZephlinSDK
