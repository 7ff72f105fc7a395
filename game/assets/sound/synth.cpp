/*
 * Builds and shapes mono float sample buffers at kRate. The generators tone, glide and noise each
 * return a buffer sized by samples_for. The in-place steps envelope, the filters, mix_into and
 * normalise then reshape such a buffer, and to_u8 converts it to unsigned 8-bit samples. Noise is
 * an xorshift generator whose sequence depends only on its seed. Each filter keeps its state in
 * locals, so every call starts from silence and calls share no state.
 */
#include "game/assets/sound/synth.h"

#include <algorithm>
#include <cmath>

namespace synth {

// Xorshift32 with shifts 13, 17 and 5: a nonzero state never becomes zero, which is why the
// constructor maps seed 0 to 1. Dividing by 2^31 and subtracting 1 maps the 32-bit state onto -1
// .. 1; a state of 2^31 gives 0.
float Noise::next() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return static_cast<float>(m_state) / 2147483648.0f - 1.0f;
}

Samples tone(double freq, double seconds, int harmonics, double tilt) {
    Samples s(samples_for(seconds));
    // The weights of all partials are summed, including any that are later skipped above kRate/2,
    // so the mix never exceeds 1; harmonics 3 with tilt 1 gives 1 + 0.5 + 0.333 = 1.833.
    double total = 0;
    for (int n = 1; n <= harmonics; ++n)
        total += 1 / std::pow(n, tilt);
    for (size_t i = 0; i < s.size(); ++i) {
        double v = 0;
        // Partials at or above half the rate (11,025 Hz) are left out to avoid aliasing. With freq
        // 4000 and harmonics 3, n = 1 and 2 are kept and n = 3 (12,000 Hz) is dropped.
        for (int n = 1; n <= harmonics && n * freq < kRate / 2; ++n)
            v += std::sin(2 * M_PI * freq * n * i / kRate) / std::pow(n, tilt);
        s[i] = static_cast<float>(v / total);
    }
    return s;
}

Samples glide(double f0, double f1, double seconds) {
    Samples s(samples_for(seconds));
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // Phase is accumulated from the current frequency rather than computed as freq times time,
        // so the wave stays continuous as it glides. t ends just below 1, so the last frequency
        // falls just short of f1.
        const double t = static_cast<double>(i) / s.size();
        phase += 2 * M_PI * (f0 + (f1 - f0) * t) / kRate;
        s[i] = static_cast<float>(std::sin(phase));
    }
    return s;
}

Samples noise(double seconds, uint32_t seed) {
    Noise n(seed);
    Samples s(samples_for(seconds));
    for (float& v : s)
        v = n.next();
    return s;
}

void envelope(Samples& s, double attack, double decay, double release) {
    // Both lengths are in samples: an attack of 0.01 s gives 221, and the default release gives
    // 88. With a or r equal to 0, its branch never runs, so there is no division by zero. The last
    // sample gets a gain of exactly 0, so the sound ends in silence.
    const int a = samples_for(attack), r = samples_for(release);
    const int n = static_cast<int>(s.size());
    for (int i = 0; i < n; ++i) {
        double g = i < a ? static_cast<double>(i) / a
                         : (decay > 0 ? std::exp(-(i - a) / (decay * kRate)) : 1.0);
        if (i >= n - r)
            g *= static_cast<double>(n - 1 - i) / r;
        s[i] = static_cast<float>(s[i] * g);
    }
}

void low_pass(Samples& s, double cutoff) {
    // k is the one-pole smoothing coefficient. For a 1000 Hz cutoff it is 1 - exp(-0.285), about
    // 0.248. Larger cutoffs track the input more closely.
    const double k = 1 - std::exp(-2 * M_PI * cutoff / kRate);
    double y = 0;
    for (float& v : s)
        v = static_cast<float>(y += k * (v - y));
}

void high_pass(Samples& s, double cutoff) {
    const double k = 1 - std::exp(-2 * M_PI * cutoff / kRate);
    double low = 0;
    for (float& v : s) {
        // The high-pass output is the input minus its own one-pole low-passed copy.
        low += k * (v - low);
        v = static_cast<float>(v - low);
    }
}

void band_pass(Samples& s, double centre, double q) {
    // These are RBJ band-pass coefficients, normalised by a0. Their b1 is zero, so x1 is used only
    // to shift into x2.
    const double w = 2 * M_PI * centre / kRate, alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    const double b0 = alpha / a0, b2 = -alpha / a0;
    const double a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (float& v : s) {
        const double y = b0 * v + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = v;
        y2 = y1;
        y1 = y;
        v = static_cast<float>(y);
    }
}

void mix_into(Samples& into, const Samples& what, int at, double gain) {
    // Growth fills with zeros, so the result is as long as the longer of the two buffers.
    if (into.size() < at + what.size())
        into.resize(at + what.size(), 0.0f);
    for (size_t i = 0; i < what.size(); ++i)
        into[at + i] += static_cast<float>(what[i] * gain);
}

void normalise(Samples& s, double rms, double peak) {
    // The window is 1103 samples. A running sum of squares gives each window's mean square. Until
    // a full window has passed, it divides by the samples seen so far. Taking max(0, sum) stops
    // float rounding in the subtraction from going negative.
    const int window = samples_for(0.05);
    double loudest = 0, top = 0, sum = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        sum += s[i] * s[i];
        if (i >= static_cast<size_t>(window))
            sum -= s[i - window] * s[i - window];
        const int count = std::min<int>(static_cast<int>(i) + 1, window);
        loudest = std::max(loudest, std::sqrt(std::max(0.0, sum) / count));
        top = std::max(top, static_cast<double>(std::fabs(s[i])));
    }
    // An empty or silent buffer is left unchanged.
    if (loudest <= 0)
        return;
    // The smaller of the two gains is used, so both the RMS target and the peak limit hold.
    const double gain = std::min(rms / loudest, peak / top);
    for (float& v : s)
        v = static_cast<float>(v * gain);
}

std::vector<uint8_t> to_u8(const Samples& s) {
    std::vector<uint8_t> out(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // Maps -1 to 1, 0 to 128 and 1 to 255; 0.5 gives 191.5, which rounds to 192.
        const long v = std::lround(128 + 127 * std::clamp(s[i], -1.0f, 1.0f));
        out[i] = static_cast<uint8_t>(std::clamp(v, 0L, 255L));
    }
    return out;
}

} // namespace synth
