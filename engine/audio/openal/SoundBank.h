#pragma once
// The game's sounds, synthesized into PCM at start-up from oscillators, envelopes and a fixed
// noise signal, so that no sound file ships with the game. Clips are mono at kFrequency and
// shared: every Get of one name returns the same clip.
//
// Names, by what plays them:
//   loops:      engineSound (the engine; its pitch follows the source's pitch), driftSound
//   feedback:   buttonSound, countdownSound, countdownGoSound, gateFailSound, gateSuccessSound,
//               wallBreakingSound, collectSound, earnMoneySound, modificationSound, spendSound,
//               nosHitSound, raceLostSound, raceWonSound, spraySound, phoneRingSound
//   drag race:  goodShiftSound, badShiftSound, rpmWarningSound
// The loops hold a whole number of periods of every partial, so they repeat without a click.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class SoundBank {
public:
    static constexpr int kFrequency = 22050;

    // Synthesizes every clip (tens of milliseconds of work).
    SoundBank();
    // One bank for the whole process, made on first use: what the scene's assembly shares.
    static const SoundBank& Shared();

    // The clip of that name; null with one console line for an unknown name.
    std::shared_ptr<AudioClip> Get(std::string_view name) const;
    static const std::vector<std::string>& Names();
    // Whether the clip is meant to play looping.
    static bool IsLoop(std::string_view name);

private:
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
};

}  // namespace engine
