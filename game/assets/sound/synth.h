// A small synthesiser for the game's sound effects: tones, noise, simple
// filters and envelopes on float samples at 22,050 Hz.
#pragma once

#include <cstdint>
#include <vector>

namespace synth {

constexpr int kRate = 22050;

using Samples = std::vector<float>;

inline int samples_for(double seconds) {
    return static_cast<int>(seconds * kRate + 0.5);
}

// Deterministic white noise in -1 .. 1, the same on every build.
class Noise {
  public:
    explicit Noise(uint32_t seed) : m_state(seed ? seed : 1) {}
    float next();

  private:
    uint32_t m_state;
};

// A tone of `harmonics` partials with amplitudes 1/n^tilt; phase 0 at start.
Samples tone(double freq, double seconds, int harmonics = 1, double tilt = 1.0);

// A tone that glides from f0 to f1 over its length.
Samples glide(double f0, double f1, double seconds);

Samples noise(double seconds, uint32_t seed);

// Multiplies by an envelope: linear attack, then exponential decay with the
// given time constant; the last `release` seconds fade linearly to zero.
void envelope(Samples& s, double attack, double decay, double release = 0.004);

// One-pole filters and a two-pole band-pass (RBJ biquad).
void low_pass(Samples& s, double cutoff);
void high_pass(Samples& s, double cutoff);
void band_pass(Samples& s, double centre, double q);

// Adds `what` times `gain` into `into` from sample `at`, growing it if needed.
void mix_into(Samples& into, const Samples& what, int at, double gain = 1.0);

// Scales so that the loudest 50 ms has the given RMS, but no sample exceeds
// `peak`: sounds of different kinds then play at about the same loudness.
void normalise(Samples& s, double rms, double peak);

// Unsigned 8-bit samples, silence 128, rounded.
std::vector<uint8_t> to_u8(const Samples& s);

} // namespace synth
