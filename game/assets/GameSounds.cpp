/*
 * Builds the bank of synthesized clips, where each clip is a recipe: a length in seconds with a
 * function that computes the samples on demand. Recipes fills the table, most entries through
 * Rendering, which evaluates a formula sample by sample, and then wraps every maker with levelling
 * and, for the one-shots, a fade. GameSounds makes the bank once from that table, and
 * LoadNextGameSound asks it for one more clip. IsLoopSound decides which clips skip the fade, so
 * the table, the name list and that test have to agree.
 */
#include "game/assets/GameSounds.h"

#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/audio/openal/Synth.h"

namespace game {
namespace {

using engine::SoundBank;
using namespace engine::synth;

Samples Engine() {
    // 1 s of whole-hertz partials: a 100 Hz firing tone with strong even harmonics, a 25 Hz
    // throb and a rumble of low noise.
    const Samples rumble = LoopedNoise(static_cast<size_t>(kRate), 180.0, 0.7, 11);
    return Render(1.0, [&](double t, uint32_t i) {
        double tone = 0.0;
        for (int k = 1; k <= 12; ++k) {
            // Weights fall as 1/k with the even partials lifted: 1.0, 0.7, 0.33 and 0.35 for k
            // from 1 to 4. The phase step of 0.7 k keeps the partials from all peaking together.
            const double weight = (k % 2 == 0 ? 1.4 : 1.0) / k;
            tone += weight * std::sin(2.0 * kPi * 100.0 * k * t + 0.7 * k);
        }
        const double throb = 1.0 + 0.3 * Sine(25.0, t);
        return tone * throb * 0.5 + rumble[i] * 2.5;
    });
}

Samples Drift() {
    // Tyre squeal: a 1400 Hz tone wobbling 6 times a second over a band of hiss; every rate is
    // a whole number of hertz, so the second loops.
    const Samples hiss = LoopedNoise(static_cast<size_t>(kRate), 2600.0, 2.0, 23);
    return Render(1.0, [&](double t, uint32_t i) {
        // The wobble is added to the phase, so the pitch swings by 9 times 6, that is 54 Hz,
        // either side of 1400.
        const double squeal = std::sin(2.0 * kPi * 1400.0 * t + 9.0 * Sine(6.0, t));
        return 0.5 * squeal * (0.8 + 0.2 * Sine(3.0, t)) + 1.5 * hiss[i];
    });
}

// Render's recipe: f over seconds, copied per making so that a filter starts from rest.
SoundBank::Recipe Rendering(double seconds, std::function<double(double t, uint32_t i)> f) {
    return {seconds, [seconds, f = std::move(f)] {
                auto fresh = f;
                return Render(seconds, fresh);
            }};
}

std::map<std::string, SoundBank::Recipe, std::less<>> Recipes() {
    // Where an entry is written out in braces, its seconds repeat the length its maker renders, as
    // with 0.45 for the glide, so both change together.
    std::map<std::string, SoundBank::Recipe, std::less<>> s;
    s["engineSound"] = {1.0, Engine};
    s["driftSound"] = {1.0, Drift};
    s["buttonSound"] = Rendering(0.08, [](double t, uint32_t i) {
        return Sine(1800, t) * Decay(t, 0.012) + 0.3 * Noise(i) * Decay(t, 0.004);
    });
    s["countdownSound"] =
        Rendering(0.3, [](double t, uint32_t) { return Soft(880, t) * Gate(t, 0.3, 0.02); });
    s["countdownGoSound"] = Rendering(
        0.6, [](double t, uint32_t) { return (Soft(1760, t) + 0.6 * Soft(880, t)) * Gate(t, 0.6, 0.03); });
    s["gateSuccessSound"] = {0.5, [] { return Notes({784, 988, 1175, 1568}, 0.07, 0.12, 0.5); }};
    s["gateFailSound"] = {0.45, [] { return Glide(220, 110, 0.45); }};
    {
        // The filter carries its state from one sample to the next, hence the mutable lambda; it
        // is stepped once per sample, in order.
        BandPass crunch;
        s["wallBreakingSound"] = Rendering(0.6, [crunch](double t, uint32_t i) mutable {
            double bricks = 0.0;
            for (double at : {0.0, 0.05, 0.12, 0.21, 0.3}) bricks += Decay(t - at, 0.035);
            return Sine(70, t) * Decay(t, 0.08) * 1.2 + crunch.Step(Noise(i + 7), 900, 0.8) * bricks * 2.0;
        });
    }
    s["collectSound"] = Rendering(0.25, [](double t, uint32_t) {
        // The second note starts as the first ends at 0.06 s and lasts 0.19 s, up to the clip's
        // 0.25 s.
        return Sine(1319, t) * Gate(t, 0.06) + Sine(1976, t) * Decay(t - 0.06, 0.06) * Gate(t - 0.06, 0.19);
    });
    s["earnMoneySound"] = Rendering(0.8, [](double t, uint32_t) {
        double v = 0.0;
        const double at[] = {0.0, 0.07, 0.13, 0.22, 0.28, 0.37, 0.45, 0.52};
        for (int n = 0; n < 8; ++n) {
            const double local = t - at[n];
            // Before its start, or decayed below hearing.
            if (local < 0.0 || local > 0.6) continue;
            // The hits alternate between two pitches; a partial at 2.76 times the pitch is no
            // harmonic, which makes the ring metallic.
            const double hz = n % 2 ? 2637.0 : 2093.0;
            v += (Sine(hz, local) + 0.3 * Sine(hz * 2.76, local)) * Decay(local, 0.08);
        }
        return v * Gate(t, 0.8, 0.02);
    });
    s["modificationSound"] = {0.45, [] {
                                  return Clicks({0.0, 0.07, 0.14, 0.21, 0.28, 0.35}, 2400, 0.008, 0.45);
                              }};
    s["spendSound"] = Rendering(0.35, [](double t, uint32_t i) {
        return Sine(1568, t) * Decay(t, 0.05) + Sine(1175, t) * Decay(t - 0.08, 0.08) * (t >= 0.08 ? 1 : 0) +
               0.4 * Noise(i) * Decay(t - 0.16, 0.03) * (t >= 0.16 ? 1 : 0);
    });
    {
        BandPass whoosh;
        s["nosHitSound"] = Rendering(1.0, [whoosh](double t, uint32_t i) mutable {
            // The band's centre climbs from 400 Hz to 3000 Hz over the second.
            const double centre = 400.0 + 2600.0 * t;
            return whoosh.Step(Noise(i + 3), centre, 1.2) * 4.0 * Gate(t, 1.0, 0.15) +
                   Sine(55, t) * Decay(t, 0.15);
        });
    }
    s["raceWonSound"] = Rendering(1.3, [](double t, uint32_t) {
        const double hz[] = {523.25, 659.25, 783.99, 1046.5};
        double v = 0.0;
        for (int n = 0; n < 4; ++n) {
            const double local = t - 0.15 * n;
            // Notes start 0.15 s apart. The first three stop 0.01 s before the next, and the last,
            // from 0.45 s, holds for the remaining 0.85 s.
            const double length = n == 3 ? 1.3 - 0.45 : 0.14;
            if (local < 0.0 || local >= length) continue;
            v += (Soft(hz[n], local) + 0.4 * Soft(hz[n] * 2, local)) * Gate(local, length, 0.01) *
                 (n == 3 ? Decay(local, 0.5) : 1.0);
        }
        return v;
    });
    s["raceLostSound"] = Rendering(1.3, [](double t, uint32_t) {
        const double hz[] = {392.0, 369.99, 349.23, 329.63};
        double v = 0.0;
        for (int n = 0; n < 4; ++n) {
            const double local = t - 0.25 * n;
            // The last note starts at 0.75 s, so its 0.55 s end with the clip at 1.3 s.
            const double length = n == 3 ? 0.55 : 0.23;
            if (local < 0.0 || local >= length) continue;
            const double wobble = n == 3 ? 1.0 + 0.01 * Sine(6, local) : 1.0;
            v += Soft(hz[n] * wobble, local) * Gate(local, length, 0.02);
        }
        return v;
    });
    {
        BandPass hiss;
        s["spraySound"] = Rendering(0.7, [hiss](double t, uint32_t i) mutable {
            return hiss.Step(Noise(i + 41), 6000, 0.7) * Gate(t, 0.7, 0.08);
        });
    }
    s["phoneRingSound"] = Rendering(1.6, [](double t, uint32_t) {
        // The sign of a 20 Hz sine switches the level every 25 ms. The rings run from 0 to 0.6 s
        // and from 0.8 to 1.4 s.
        const double trill = Sine(20, t) >= 0 ? 1.0 : 0.3;
        const double rings = Gate(t, 0.6, 0.01) + Gate(t - 0.8, 0.6, 0.01);
        return (Sine(440, t) + Sine(480, t)) * trill * rings;
    });
    s["goodShiftSound"] = Rendering(0.2, [](double t, uint32_t i) {
        return Sine(120, t) * Decay(t, 0.05) + 0.5 * Noise(i + 5) * Decay(t, 0.006);
    });
    {
        BandPass grind;
        s["badShiftSound"] = Rendering(0.5, [grind](double t, uint32_t i) mutable {
            // The absolute value doubles the rate, so the roughness peaks 74 times a second,
            // moving between 0.5 and 1.
            const double rough = 0.5 + 0.5 * std::fabs(Sine(37, t));
            return (grind.Step(Noise(i + 9), 900, 1.0) * 3.0 * rough + 0.5 * Sine(90, t)) *
                   Gate(t, 0.5, 0.01) * Decay(t, 0.3);
        });
    }
    s["rpmWarningSound"] = Rendering(0.5, [](double t, uint32_t) {
        return Sine(1200, t) * (Gate(t, 0.1, 0.005) + Gate(t - 0.2, 0.1, 0.005));
    });
    // Levelling wraps every maker, so the formulas above need not watch their peaks. Loops are set
    // a little lower and get no fade, which would be heard as a dip at each repeat.
    for (auto& [name, recipe] : s) {
        recipe.make = [make = std::move(recipe.make), loop = IsLoopSound(name)] {
            Samples samples = make();
            Normalize(samples, loop ? 0.7f : 0.8f);
            if (!loop) Fade(samples);
            return samples;
        };
    }
    return s;
}

}  // namespace

const engine::SoundBank& GameSounds() {
    static const engine::SoundBank bank(Recipes());
    return bank;
}

bool LoadNextGameSound() { return GameSounds().LoadNext(); }

// Kept by hand with the same 20 names as the keys in Recipes; a new sound goes in both.
const std::vector<std::string>& GameSoundNames() {
    static const std::vector<std::string> names = {
        "engineSound",       "driftSound",       "buttonSound",       "countdownSound", "countdownGoSound",
        "gateFailSound",     "gateSuccessSound", "wallBreakingSound", "collectSound",   "earnMoneySound",
        "modificationSound", "spendSound",       "nosHitSound",       "raceLostSound",  "raceWonSound",
        "spraySound",        "phoneRingSound",   "goodShiftSound",    "badShiftSound",  "rpmWarningSound"};
    return names;
}

bool IsLoopSound(std::string_view name) { return name == "engineSound" || name == "driftSound"; }

}  // namespace game
