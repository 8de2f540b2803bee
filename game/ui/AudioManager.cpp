/*
 * Runs two separate paths: one-shot sounds and the drift loop. A one-shot is resolved from kind to
 * clip, then to whichever source can take it. The drift loop plays from Start onwards, and
 * starting or ending a drift only flips the drifting flag. A routine reads that flag once a frame
 * and moves the volume up or down, so both changes are heard as fades.
 */
#include "game/ui/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace game {

namespace {

constexpr float kMaxDriftVolume = 0.1f;
// Volume per second: from silence to the 0.1 ceiling takes 0.1 / 0.5 = 0.2 s, and back down 0.1 /
// 2 = 0.05 s.
constexpr float kFadeInPerSecond = 0.5f;
constexpr float kFadeOutPerSecond = 2.0f;

// A source's volume is a share in [0, 1]: the routine's overshoot past either end is not heard.
void SetVolume(engine::AudioSource& source, float volume) { source.volume = std::clamp(volume, 0.0f, 1.0f); }

}  // namespace

void AudioManager::Start() {
    if (audioSourceDrift) {
        audioSourceDrift->clip = driftSound;
        audioSourceDrift->loop = true;
        audioSourceDrift->volume = 0.0f;
        audioSourceDrift->Play();
    }
    // Started even without a drift source: currentVolume then still follows the flag, and
    // driftVolume() reports it.
    StartCoroutine(DriftVolume());
}

// Runs for the life of the component, after the frame's updates, on scaled time: with the
// game stopped the volume holds.
engine::Routine AudioManager::DriftVolume() {
    for (;;) {
        const float dt = engine::Time::deltaTime;
        if (drifting) {
            if (currentVolume < kMaxDriftVolume) {
                currentVolume += dt * kFadeInPerSecond;
                if (audioSourceDrift) SetVolume(*audioSourceDrift, currentVolume);
            }
        } else if (currentVolume > 0.0f) {
            currentVolume -= kFadeOutPerSecond * dt;
            if (audioSourceDrift) SetVolume(*audioSourceDrift, currentVolume);
        }
        // Brings the stored value back into range: falling from 0.02 with a 0.016 s frame gives
        // 0.02 - 0.032 = -0.012, kept as 0, so the next fade-in does not start below silence.
        currentVolume = std::clamp(currentVolume, 0.0f, kMaxDriftVolume);
        // Hands control back until the next frame; without it the endless loop would never return.
        co_await engine::WaitForNextFrame{};
    }
}

void AudioManager::StartDriftSound() {
    drifting = true;
    if (audioSourceDrift) audioSourceDrift->loop = true;
}

AudioManager::Clip AudioManager::ClipOf(GeneralAudioTypes types) const {
    switch (types) {
        case GeneralAudioTypes::ButtonSound:
            return buttonSound;
        case GeneralAudioTypes::CountdownSound:
            return countdownSound;
        case GeneralAudioTypes::CountdownGoSound:
            return countdownGoSound;
        case GeneralAudioTypes::GateFailSound:
            return gateFailSound;
        case GeneralAudioTypes::GateSuccessSound:
            return gateSuccessSound;
        case GeneralAudioTypes::WallBreakingSound:
            return wallBreakingSound;
        case GeneralAudioTypes::CollectSound:
            return collectSound;
        case GeneralAudioTypes::EarnMoneySound:
            return earnMoneySound;
        case GeneralAudioTypes::ModificationSound:
            return modificationSound;
        case GeneralAudioTypes::SpendSound:
            return spendSound;
        case GeneralAudioTypes::NosHitSound:
            return nosHitSound;
        case GeneralAudioTypes::RaceLostSound:
            return raceLostSound;
        case GeneralAudioTypes::RaceWonSound:
            return raceWonSound;
        case GeneralAudioTypes::SpraySound:
            return spraySound;
        case GeneralAudioTypes::PhoneRingSound:
            return phoneRingSound;
    }
    // Still the previous request's clip, or null before the first request, which PlaySound then
    // drops.
    return clip;
}

void AudioManager::PlaySound(GeneralAudioTypes types) {
    // Stored before the null test, so a kind whose clip is not set also replaces the remembered
    // clip with null.
    clip = ClipOf(types);
    if (!clip) return;
    engine::AudioSource* main = audioSource.Get();
    engine::AudioSource* backup = audioSourceBackup.Get();
    // An idle main source wins; a busy or absent one gives way to the backup. With no backup the
    // busy main source takes the clip itself, and with neither source the target is null.
    engine::AudioSource* target = main && !main->isPlaying() ? main : (backup ? backup : main);
    if (target) target->PlayOneShot(clip);
}

void AudioManager::MuteAudio(bool enabled) {
    scene().System<engine::AudioSystem>().SetListenerVolume(enabled ? 1.0f : 0.0f);
}

}  // namespace game
