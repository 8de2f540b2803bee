/*
 * Turns a haptic kind into its name and, in the base implementation, logs that name in place of a
 * vibration.
 */
#include "engine/services/Haptics.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

const char* HapticKindName(HapticKind kind) {
    // Without a default case, a compiler can warn when a new kind has no name here.
    switch (kind) {
        case HapticKind::Selection:
            return "Selection";
        case HapticKind::Success:
            return "Success";
        case HapticKind::Warning:
            return "Warning";
        case HapticKind::Failure:
            return "Failure";
        case HapticKind::LightImpact:
            return "LightImpact";
        case HapticKind::MediumImpact:
            return "MediumImpact";
        case HapticKind::HeavyImpact:
            return "HeavyImpact";
    }
    // Reached only by a value outside the enumerators, such as 7 cast to HapticKind.
    return "Unknown";
}

void Haptics::Pulse(HapticKind kind) { Debug::Log(std::string("Haptic: ") + HapticKindName(kind)); }

}  // namespace engine
