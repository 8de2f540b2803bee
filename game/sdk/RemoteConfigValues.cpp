#include "game/sdk/RemoteConfigValues.h"

namespace ZephlinSDK {

const std::vector<RemoteConfigValues::Field>& RemoteConfigValues::Fields() {
    static const std::vector<Field> fields = {
        {"interCooldown", &interCooldown},
        {"dragRaceDifficultyAdjustment", &dragRaceDifficultyAdjustment},
        {"runnerGatePowerAdjustment", &runnerGatePowerAdjustment},
        {"runnerSpeedAdjustment", &runnerSpeedAdjustment},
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
