#pragma once
// Haptic pulses through the browser's Vibration API, where the device has one (phones with
// Chromium; elsewhere the call does nothing). The console line is kept, as natively.
#include "engine/services/Haptics.h"

namespace engine {

class WebHaptics final : public Haptics {
public:
    void Pulse(HapticKind kind) override;
};

}  // namespace engine
