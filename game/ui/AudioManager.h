#pragma once
// The game's one-shot sounds by kind, on a main source with a backup for overlapping
// requests, and a looping drift sound whose volume follows the drifting flag.
//
// Scene: audioSource, audioSourceBackup, audioSourceDrift (three AudioSource components), the
// fifteen clips of GeneralAudioTypes and driftSound. A missing clip plays nothing.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/GeneralAudioTypes.h"
#include "game/core/ManagerInterfaces.h"

namespace game {

class AudioManager : public engine::Component, public IAudioManager {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::AudioSource> audioSourceBackup;
    engine::Ref<engine::AudioSource> audioSourceDrift;

private:
    Clip clip;  // the last clip chosen

public:
    Clip buttonSound;
    Clip countdownSound;
    Clip countdownGoSound;
    Clip gateFailSound;
    Clip gateSuccessSound;
    Clip wallBreakingSound;
    Clip collectSound;
    Clip earnMoneySound;
    Clip modificationSound;
    Clip spendSound;
    Clip nosHitSound;
    Clip raceLostSound;
    Clip raceWonSound;
    Clip spraySound;
    Clip phoneRingSound;
    Clip driftSound;

private:
    [[maybe_unused]] engine::Coroutine StartDrifting;
    [[maybe_unused]] engine::Coroutine EndDrifting;

public:
    bool drifting = false;

private:
    float currentVolume = 0.0f;  // the drift volume, 0 to 0.1

public:
    // Starts the drift loop silent and the routine that sets its volume every frame.
    void Start() override;

    // Once, on the main source, or on the backup when the main one is busy (a busy backup
    // lays the new clip over what it plays). A value outside the kinds replays the last clip.
    void PlaySound(GeneralAudioTypes types) override;
    void StartDriftSound() override;
    void EndDriftSound() override { drifting = false; }
    // The listener's global volume: 1 when enabled, else 0, for every source of the scene.
    void MuteAudio(bool enabled);

    float driftVolume() const { return currentVolume; }

private:
    Clip ClipOf(GeneralAudioTypes types) const;
    engine::Routine DriftVolume();
};

}  // namespace game
