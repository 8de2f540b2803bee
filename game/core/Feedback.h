#pragma once
// Sound and haptic cues for the play subsystems, which ask for them without knowing who plays
// them: the sounds go to the scene's audio manager (through IAudioManager), the pulses to the
// scene's haptics while the vibration setting is on.
#include "engine/services/Haptics.h"
#include "game/core/GeneralAudioTypes.h"

namespace game {

class IFeedback {
public:
    // Each plays nothing without a game or its audio manager.
    virtual void PlaySound(GeneralAudioTypes type) = 0;
    virtual void StartDriftSound() = 0;
    virtual void EndDriftSound() = 0;
    // Nothing while vibration is off or no scene runs.
    virtual void Haptic(engine::HapticKind kind) = 0;

protected:
    ~IFeedback() = default;
};

// The current game's feedback; stateless, so always there.
IFeedback& Feedback();

}  // namespace game
