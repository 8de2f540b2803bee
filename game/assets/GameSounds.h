#pragma once
// The game's sounds, synthesized from the engine's oscillators, envelopes and noise when first
// played, or ahead of that a clip at a time by LoadNextGameSound (the whole bank is a large
// part of the start-up's work in the browser, so it stays out of the first frame).
//
// Names, by what plays them:
//   loops:      engineSound (the engine; its pitch follows the source's pitch), driftSound
//   feedback:   buttonSound, countdownSound, countdownGoSound, gateFailSound, gateSuccessSound,
//               wallBreakingSound, collectSound, earnMoneySound, modificationSound, spendSound,
//               nosHitSound, raceLostSound, raceWonSound, spraySound, phoneRingSound
//   drag race:  goodShiftSound, badShiftSound, rpmWarningSound
// The loops hold a whole number of periods of every partial, so they repeat without a click.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/openal/SoundBank.h"

namespace game {

// One bank for the whole process, made on first use: what the scene's assembly shares.
const engine::SoundBank& GameSounds();
// Synthesizes one clip still to be made; false when all are made.
bool LoadNextGameSound();
const std::vector<std::string>& GameSoundNames();
// Whether the clip is meant to play looping.
bool IsLoopSound(std::string_view name);

}  // namespace game
