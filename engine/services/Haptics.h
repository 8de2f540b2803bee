#pragma once
// Haptic pulses of named kinds. Whether pulses are wanted at all (the vibration setting) is
// the caller's check.
namespace engine {

enum class HapticKind {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
};
const char* HapticKindName(HapticKind kind);

class Haptics {
public:
    virtual ~Haptics() = default;
    // Natively a console line, "Haptic: LightImpact"; a host with a vibrator overrides it.
    virtual void Pulse(HapticKind kind);
};

}  // namespace engine
