#pragma once
// The remote tuning values, read by the game wherever it needs them. Each field's name is
// its remote key and its value when the defaults are registered is the key's default, so
// nothing may set them before the remote configuration has registered its defaults.
//
// The scene places this component on the remote-configuration object; it sets no fields.
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Component.h"

namespace ZephlinSDK {

class RemoteConfigValues : public engine::Component {
public:
    static inline int interCooldown = 0;                   // seconds between interstitials
    static inline float dragRaceDifficultyAdjustment = 0;  // percent scaling of opponent boosts
    static inline float runnerGatePowerAdjustment = 0;     // added to every tune's power increase
    static inline float runnerSpeedAdjustment = 0;         // added to the runner's target speed

    // One public static field: its key, where it lives with its type, and for numbers the
    // inclusive range a remote value must fall in (outside it the field keeps its default).
    struct Field {
        const char* name;
        std::variant<int*, float*, std::string*, bool*> value;
        double min = 0;
        double max = 0;
    };
    // Every field above, in declaration order.
    static const std::vector<Field>& Fields();
    // Back to the compiled-in zeros, for a new run in the same process.
    static void ResetToDefaults();
};

}  // namespace ZephlinSDK
