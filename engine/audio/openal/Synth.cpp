/*
 * Computes sounds sample by sample: Render turns a function of time into samples, and the shapes
 * below it multiply or filter oscillators, noise and envelopes inside that function. Notes, Glide
 * and Clicks do not limit their sums, so Normalize sets the level afterwards.
 */
#include "engine/audio/openal/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {

double Noise(uint32_t n) {
    n ^= n >> 16;
    n *= 0x7feb352dU;
    n ^= n >> 15;
    n *= 0x846ca68bU;
    n ^= n >> 16;
    // Maps 0 to -1 and 4294967295 to 1.
    return static_cast<double>(n) / 2147483647.5 - 1.0;
}

double Sine(double hz, double t) { return std::sin(2.0 * kPi * hz * t); }
double Soft(double hz, double t) { return Sine(hz, t) + Sine(3 * hz, t) / 3 + Sine(5 * hz, t) / 6; }
double Decay(double t, double tau) { return t < 0 ? 0.0 : std::exp(-t / tau); }
double Gate(double t, double length, double ramp) {
    if (t < 0 || t >= length) return 0.0;
    // A length under two ramps never reaches 1: 0.004 s with a 0.005 s ramp peaks at 0.4.
    return std::min({1.0, t / ramp, (length - t) / ramp});
}

// Coefficients are recomputed on each call, while the last two inputs and outputs carry over, so
// one filter must see its samples in order.
double BandPass::Step(double x, double hz, double q) {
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

Samples Render(double seconds, const std::function<double(double t, uint32_t i)>& f) {
    Samples out(static_cast<size_t>(std::lround(seconds * kRate)));
    // Calls f once per sample in rising order, which the phase in Glide and the filter in Clicks
    // depend on.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(f(static_cast<double>(i) / kRate, static_cast<uint32_t>(i)));
    return out;
}

// The filter runs over the loop twice and the second pass, which starts from where the loop
// ends, is kept.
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
    // Silence stays as it is, avoiding a division by zero.
    if (max > 0.0f)
        for (float& v : s) v *= peak / max;
}

void Fade(Samples& s) {
    // 66 samples at most; half the size for shorter sounds, so the two ramps never overlap.
    const size_t ramp = std::min(s.size() / 2, static_cast<size_t>(kRate * 0.003));
    for (size_t i = 0; i < ramp; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(ramp);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

Samples Notes(const std::vector<double>& hz, double step, double tau, double seconds) {
    return Render(seconds, [&](double t, uint32_t) {
        double v = 0.0;
        for (size_t n = 0; n < hz.size(); ++n) {
            // Every gate closes at the end of the sound: with step 0.1 and seconds 0.5, the third
            // note starts at 0.2 and lasts 0.3.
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
        // Summed per sample because sin(2 * pi * hz * t) with a moving hz would overshoot: 200 to
        // 400 Hz would end at 600.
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
        // Starts may be unordered, since Decay is 0 before each one.
        for (double start : at) env += Decay(t - start, tau);
        return filter.Step(Noise(i + 101) * env, hz, 1.5);
    });
}

}  // namespace engine::synth
