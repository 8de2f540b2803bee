#include "engine/audio/openal/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = SoundBank::kFrequency;

using Samples = std::vector<float>;

// A fixed white-noise signal in [-1, 1]: a hash of the sample index rather than random draws,
// so that making the sounds leaves the game's seeded generator untouched.
double Noise(uint32_t n) {
    n ^= n >> 16;
    n *= 0x7feb352dU;
    n ^= n >> 15;
    n *= 0x846ca68bU;
    n ^= n >> 16;
    return static_cast<double>(n) / 2147483647.5 - 1.0;
}

double Sine(double hz, double t) { return std::sin(2.0 * kPi * hz * t); }
// A soft square: the first odd partials only, so that it stays round at any pitch.
double Soft(double hz, double t) { return Sine(hz, t) + Sine(3 * hz, t) / 3 + Sine(5 * hz, t) / 6; }
double Decay(double t, double tau) { return t < 0 ? 0.0 : std::exp(-t / tau); }
// 1 inside [0, length) with short ramps at both ends against clicks.
double Gate(double t, double length, double ramp = 0.005) {
    if (t < 0 || t >= length) return 0.0;
    return std::min({1.0, t / ramp, (length - t) / ramp});
}

// A band-pass filter (RBJ biquad) whose centre may move from sample to sample.
struct BandPass {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Step(double x, double hz, double q) {
        const double w = 2.0 * kPi * hz / kRate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        const double y = (alpha * x - alpha * x2 - (-2.0 * std::cos(w)) * y1 - (1.0 - alpha) * y2) / a0;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

Samples Render(double seconds, const std::function<double(double t, uint32_t i)>& f) {
    Samples out(static_cast<size_t>(std::lround(seconds * kRate)));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(f(static_cast<double>(i) / kRate, static_cast<uint32_t>(i)));
    return out;
}

// Filtered noise that repeats seamlessly over `samples`: the filter runs over the loop twice and
// the second pass, which starts from where the loop ends, is kept.
Samples LoopedNoise(size_t samples, double hz, double q, uint32_t seed) {
    Samples out(samples);
    BandPass filter;
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < samples; ++i)
            out[i] = static_cast<float>(filter.Step(Noise(static_cast<uint32_t>(i) + seed), hz, q));
    return out;
}

void Normalize(Samples& s, float peak) {
    float max = 0.0f;
    for (float v : s) max = std::max(max, std::fabs(v));
    if (max > 0.0f)
        for (float& v : s) v *= peak / max;
}

// Ramps the first and last 3 ms, so that a one-shot starts and stops without a click.
void Fade(Samples& s) {
    const size_t ramp = std::min(s.size() / 2, static_cast<size_t>(kRate * 0.003));
    for (size_t i = 0; i < ramp; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(ramp);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

Samples Engine() {
    // 1 s of whole-hertz partials: a 100 Hz firing tone with strong even harmonics, a 25 Hz
    // throb and a rumble of low noise.
    const Samples rumble = LoopedNoise(static_cast<size_t>(kRate), 180.0, 0.7, 11);
    return Render(1.0, [&](double t, uint32_t i) {
        double tone = 0.0;
        for (int k = 1; k <= 12; ++k) {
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
        const double squeal = std::sin(2.0 * kPi * 1400.0 * t + 9.0 * Sine(6.0, t));
        return 0.5 * squeal * (0.8 + 0.2 * Sine(3.0, t)) + 1.5 * hiss[i];
    });
}

Samples Notes(const std::vector<double>& hz, double step, double tau, double seconds) {
    return Render(seconds, [&](double t, uint32_t) {
        double v = 0.0;
        for (size_t n = 0; n < hz.size(); ++n) {
            const double local = t - step * static_cast<double>(n);
            if (local < 0.0) break;  // this note and the later ones have not started
            v +=
                Soft(hz[n], local) * Decay(local, tau) * Gate(local, seconds - step * static_cast<double>(n));
        }
        return v;
    });
}

Samples Glide(double fromHz, double toHz, double seconds) {
    return Render(seconds, [&, phase = 0.0](double t, uint32_t) mutable {
        const double hz = fromHz + (toHz - fromHz) * (t / seconds);
        phase += 2.0 * kPi * hz / kRate;
        // A buzzy tone: a few saw partials.
        const double v = std::sin(phase) + std::sin(2 * phase) / 2 + std::sin(3 * phase) / 3;
        return v * Decay(t, seconds * 0.6) * Gate(t, seconds);
    });
}

Samples Clicks(const std::vector<double>& at, double hz, double tau, double seconds) {
    BandPass filter;
    return Render(seconds, [&, filter](double t, uint32_t i) mutable {
        double env = 0.0;
        for (double start : at) env += Decay(t - start, tau);
        return filter.Step(Noise(i + 101) * env, hz, 1.5);
    });
}

std::map<std::string, Samples, std::less<>> Synthesize() {
    std::map<std::string, Samples, std::less<>> s;
    s["engineSound"] = Engine();
    s["driftSound"] = Drift();
    s["buttonSound"] = Render(0.08, [](double t, uint32_t i) {
        return Sine(1800, t) * Decay(t, 0.012) + 0.3 * Noise(i) * Decay(t, 0.004);
    });
    s["countdownSound"] = Render(0.3, [](double t, uint32_t) { return Soft(880, t) * Gate(t, 0.3, 0.02); });
    s["countdownGoSound"] = Render(
        0.6, [](double t, uint32_t) { return (Soft(1760, t) + 0.6 * Soft(880, t)) * Gate(t, 0.6, 0.03); });
    s["gateSuccessSound"] = Notes({784, 988, 1175, 1568}, 0.07, 0.12, 0.5);
    s["gateFailSound"] = Glide(220, 110, 0.45);
    {
        BandPass crunch;
        s["wallBreakingSound"] = Render(0.6, [crunch](double t, uint32_t i) mutable {
            double bricks = 0.0;
            for (double at : {0.0, 0.05, 0.12, 0.21, 0.3}) bricks += Decay(t - at, 0.035);
            return Sine(70, t) * Decay(t, 0.08) * 1.2 + crunch.Step(Noise(i + 7), 900, 0.8) * bricks * 2.0;
        });
    }
    s["collectSound"] = Render(0.25, [](double t, uint32_t) {
        return Sine(1319, t) * Gate(t, 0.06) + Sine(1976, t) * Decay(t - 0.06, 0.06) * Gate(t - 0.06, 0.19);
    });
    s["earnMoneySound"] = Render(0.8, [](double t, uint32_t) {
        double v = 0.0;
        const double at[] = {0.0, 0.07, 0.13, 0.22, 0.28, 0.37, 0.45, 0.52};
        for (int n = 0; n < 8; ++n) {
            const double local = t - at[n];
            // Before its start, or decayed below hearing.
            if (local < 0.0 || local > 0.6) continue;
            const double hz = n % 2 ? 2637.0 : 2093.0;
            v += (Sine(hz, local) + 0.3 * Sine(hz * 2.76, local)) * Decay(local, 0.08);
        }
        return v * Gate(t, 0.8, 0.02);
    });
    s["modificationSound"] = Clicks({0.0, 0.07, 0.14, 0.21, 0.28, 0.35}, 2400, 0.008, 0.45);
    s["spendSound"] = Render(0.35, [](double t, uint32_t i) {
        return Sine(1568, t) * Decay(t, 0.05) + Sine(1175, t) * Decay(t - 0.08, 0.08) * (t >= 0.08 ? 1 : 0) +
               0.4 * Noise(i) * Decay(t - 0.16, 0.03) * (t >= 0.16 ? 1 : 0);
    });
    {
        BandPass whoosh;
        s["nosHitSound"] = Render(1.0, [whoosh](double t, uint32_t i) mutable {
            const double centre = 400.0 + 2600.0 * t;
            return whoosh.Step(Noise(i + 3), centre, 1.2) * 4.0 * Gate(t, 1.0, 0.15) +
                   Sine(55, t) * Decay(t, 0.15);
        });
    }
    s["raceWonSound"] = Render(1.3, [](double t, uint32_t) {
        const double hz[] = {523.25, 659.25, 783.99, 1046.5};
        double v = 0.0;
        for (int n = 0; n < 4; ++n) {
            const double local = t - 0.15 * n;
            const double length = n == 3 ? 1.3 - 0.45 : 0.14;
            if (local < 0.0 || local >= length) continue;
            v += (Soft(hz[n], local) + 0.4 * Soft(hz[n] * 2, local)) * Gate(local, length, 0.01) *
                 (n == 3 ? Decay(local, 0.5) : 1.0);
        }
        return v;
    });
    s["raceLostSound"] = Render(1.3, [](double t, uint32_t) {
        const double hz[] = {392.0, 369.99, 349.23, 329.63};
        double v = 0.0;
        for (int n = 0; n < 4; ++n) {
            const double local = t - 0.25 * n;
            const double length = n == 3 ? 0.55 : 0.23;
            if (local < 0.0 || local >= length) continue;
            const double wobble = n == 3 ? 1.0 + 0.01 * Sine(6, local) : 1.0;
            v += Soft(hz[n] * wobble, local) * Gate(local, length, 0.02);
        }
        return v;
    });
    {
        BandPass hiss;
        s["spraySound"] = Render(0.7, [hiss](double t, uint32_t i) mutable {
            return hiss.Step(Noise(i + 41), 6000, 0.7) * Gate(t, 0.7, 0.08);
        });
    }
    s["phoneRingSound"] = Render(1.6, [](double t, uint32_t) {
        const double trill = Sine(20, t) >= 0 ? 1.0 : 0.3;
        const double rings = Gate(t, 0.6, 0.01) + Gate(t - 0.8, 0.6, 0.01);
        return (Sine(440, t) + Sine(480, t)) * trill * rings;
    });
    s["goodShiftSound"] = Render(0.2, [](double t, uint32_t i) {
        return Sine(120, t) * Decay(t, 0.05) + 0.5 * Noise(i + 5) * Decay(t, 0.006);
    });
    {
        BandPass grind;
        s["badShiftSound"] = Render(0.5, [grind](double t, uint32_t i) mutable {
            const double rough = 0.5 + 0.5 * std::fabs(Sine(37, t));
            return (grind.Step(Noise(i + 9), 900, 1.0) * 3.0 * rough + 0.5 * Sine(90, t)) *
                   Gate(t, 0.5, 0.01) * Decay(t, 0.3);
        });
    }
    s["rpmWarningSound"] = Render(0.5, [](double t, uint32_t) {
        return Sine(1200, t) * (Gate(t, 0.1, 0.005) + Gate(t - 0.2, 0.1, 0.005));
    });
    for (auto& [name, samples] : s) {
        const bool loop = SoundBank::IsLoop(name);
        Normalize(samples, loop ? 0.7f : 0.8f);
        if (!loop) Fade(samples);
    }
    return s;
}

}  // namespace

SoundBank::SoundBank() {
    for (auto& [name, samples] : Synthesize()) {
        auto clip = std::make_shared<AudioClip>(name, static_cast<float>(samples.size()) / kFrequency);
        clip->frequency = kFrequency;
        clip->channels = 1;
        clip->samples = std::move(samples);
        clips_.emplace(name, std::move(clip));
    }
}

const SoundBank& SoundBank::Shared() {
    static const SoundBank bank;
    return bank;
}

std::shared_ptr<AudioClip> SoundBank::Get(std::string_view name) const {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    Debug::LogWarning("sound: no clip named " + std::string(name));
    return nullptr;
}

const std::vector<std::string>& SoundBank::Names() {
    static const std::vector<std::string> names = {
        "engineSound",       "driftSound",       "buttonSound",       "countdownSound", "countdownGoSound",
        "gateFailSound",     "gateSuccessSound", "wallBreakingSound", "collectSound",   "earnMoneySound",
        "modificationSound", "spendSound",       "nosHitSound",       "raceLostSound",  "raceWonSound",
        "spraySound",        "phoneRingSound",   "goodShiftSound",    "badShiftSound",  "rpmWarningSound"};
    return names;
}

bool SoundBank::IsLoop(std::string_view name) { return name == "engineSound" || name == "driftSound"; }

}  // namespace engine
