#pragma once
// The single entry for haptic pulses: passes them to the current scene's haptics only while
// the vibration setting is on.
#include "engine/services/Haptics.h"

namespace game {

class HapticManager {
public:
    static void Haptic(engine::HapticKind type);
};

}  // namespace game
