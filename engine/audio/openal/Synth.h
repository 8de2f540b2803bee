#pragma once
// Building blocks for sounds synthesized into PCM: oscillators, envelopes, a fixed noise
// signal, a moving band-pass filter and a few common shapes. Every signal is mono at kRate;
// t is in seconds from the start of the sound.
#include <cstdint>
#include <functional>
#include <vector>

namespace engine::synth {

inline constexpr int kFrequency = 22050;
inline constexpr double kRate = kFrequency;
inline constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

// A fixed white-noise signal in [-1, 1]: a hash of the sample index rather than random draws,
// so that making sounds leaves the game's seeded generator untouched.
double Noise(uint32_t n);
double Sine(double hz, double t);
// A soft square: the first odd partials only, so that it stays round at any pitch.
double Soft(double hz, double t);
// exp(-t / tau) from t = 0; 0 before.
double Decay(double t, double tau);
// 1 inside [0, length) with short ramps at both ends against clicks.
double Gate(double t, double length, double ramp = 0.005);

// A band-pass filter (RBJ biquad) whose centre may move from sample to sample.
struct BandPass {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Step(double x, double hz, double q);
};

// seconds of f(t, sample index).
Samples Render(double seconds, const std::function<double(double t, uint32_t i)>& f);
// Filtered noise that repeats seamlessly over `samples`.
Samples LoopedNoise(size_t samples, double hz, double q, uint32_t seed);
// Scales so that the loudest sample is peak.
void Normalize(Samples& s, float peak);
// Ramps the first and last 3 ms, so that a one-shot starts and stops without a click.
void Fade(Samples& s);

// Soft tones starting step seconds apart, each decaying with tau.
Samples Notes(const std::vector<double>& hz, double step, double tau, double seconds);
// A buzzy tone gliding from one pitch to another, decaying.
Samples Glide(double fromHz, double toHz, double seconds);
// Band-passed noise bursts at the given times.
Samples Clicks(const std::vector<double>& at, double hz, double tau, double seconds);

}  // namespace engine::synth
