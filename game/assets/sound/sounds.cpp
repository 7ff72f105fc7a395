#include "game/assets/sound/sounds.h"

#include <cmath>

using namespace synth;

namespace sounds {
namespace {

// Loudness of the loudest 50 ms, and the highest peak, as fractions of
// full scale. The held and looping sounds sit a little lower, since they
// last.
constexpr double kLoud = 0.36;
constexpr double kPeak = 0.95;

double note(int semitones_from_a4) {
    return 440.0 * std::pow(2.0, semitones_from_a4 / 12.0);
}

// A card laid on the felt: a soft low thump with a papery tick.
Samples place() {
    Samples out = tone(150, 0.09);
    envelope(out, 0.002, 0.025);
    Samples tick = noise(0.09, 7);
    low_pass(tick, 2200);
    envelope(tick, 0.0005, 0.008);
    mix_into(out, tick, 0, 0.9);
    normalise(out, kLoud, kPeak);
    return out;
}

// A refused drop: two low, muted notes going down.
Samples illegal() {
    Samples out;
    const double freqs[] = {311, 233};
    for (int i = 0; i < 2; ++i) {
        Samples n = tone(freqs[i], 0.13, 5, 1.6);
        low_pass(n, 1200);
        envelope(n, 0.004, 0.05, 0.01);
        mix_into(out, n, samples_for(0.12 * i));
    }
    normalise(out, kLoud, kPeak);
    return out;
}

// A card flicked off the deck: a short bright swish.
Samples swish(double centre, double seconds, uint32_t seed) {
    Samples out = noise(seconds, seed);
    band_pass(out, centre, 0.9);
    envelope(out, seconds * 0.3, seconds * 0.25, 0.005);
    normalise(out, kLoud * 0.85, kPeak);
    return out;
}

Samples deal() {
    return swish(4200, 0.06, 11);
}

Samples deal_down() {
    return swish(2200, 0.07, 13);
}

// Held while legal spaces (or cards of a rank or suit) are shown: a quiet,
// gently pulsing chord. Every partial and the pulse complete whole cycles
// in the loop's half second, so the loop has no seam.
Samples hold() {
    constexpr double kLoop = 0.5;
    Samples out(samples_for(kLoop), 0.0f);
    const double freqs[] = {262, 330, 392, 524};
    const double gains[] = {1.0, 0.7, 0.6, 0.25};
    for (int k = 0; k < 4; ++k)
        mix_into(out, tone(freqs[k], kLoop), 0, gains[k]);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] *= static_cast<float>(0.75 + 0.25 * std::cos(2 * M_PI * 4 * i / kRate));
    normalise(out, kLoud * 0.7, kPeak);
    return out;
}

// A brass-like note: rich harmonics, softened, with a swell and a fall.
Samples horn(double freq, double seconds) {
    Samples n = tone(freq, seconds, 8, 1.2);
    low_pass(n, 2600);
    envelope(n, 0.018, seconds * 0.7, seconds * 0.25);
    return n;
}

// The victory animation's loop: a rising call on a steady beat. Every note
// dies away inside its beat, so the end joins the start like any two beats.
Samples fanfare() {
    constexpr double kBeat = 0.2;
    const int melody[] = {-2, 3, 7, 10, 7, 10, 15, 15, 10, 15, 19, 19};
    Samples out(samples_for(kBeat * 12), 0.0f);
    for (int i = 0; i < 12; ++i)
        mix_into(out, horn(note(melody[i]), kBeat), samples_for(kBeat * i));
    out.resize(samples_for(kBeat * 12));
    normalise(out, kLoud * 0.9, kPeak);
    return out;
}

// After a win: a quick rising arpeggio into a full, ringing chord.
Samples victory() {
    Samples out;
    const int arpeggio[] = {3, 7, 10, 15};
    for (int i = 0; i < 4; ++i)
        mix_into(out, horn(note(arpeggio[i]), 0.16), samples_for(0.09 * i));
    for (int semis : {3, 7, 10, 15, 19}) {
        Samples n = tone(note(semis), 1.3, 6, 1.4);
        low_pass(n, 3000);
        envelope(n, 0.02, 0.45, 0.2);
        mix_into(out, n, samples_for(0.36), 0.5);
    }
    normalise(out, kLoud, kPeak);
    return out;
}

// A riffle of cards: ticks that come faster, then slow, then a soft bridge.
Samples shuffle() {
    Samples out(samples_for(1.15), 0.0f);
    Noise jitter(23);
    double t = 0.02;
    for (int i = 0; t < 0.85; ++i) {
        Samples tick = noise(0.012, 100 + i);
        band_pass(tick, 3000 + 800 * jitter.next(), 1.2);
        envelope(tick, 0.0008, 0.003, 0.002);
        mix_into(out, tick, samples_for(t), 0.7 + 0.3 * jitter.next());
        const double x = t / 0.85;
        t += 0.012 + 0.02 * (x - 0.45) * (x - 0.45) * 4 + 0.002 * jitter.next();
    }
    Samples bridge = noise(0.25, 29);
    band_pass(bridge, 1800, 0.7);
    envelope(bridge, 0.08, 0.06, 0.02);
    mix_into(out, bridge, samples_for(0.88), 0.5);
    out.resize(samples_for(1.15));
    normalise(out, kLoud, kPeak);
    return out;
}

// A card of a finished book turning over: a flip and a small bell.
Samples book_card() {
    Samples out = noise(0.11, 31);
    band_pass(out, 3000, 1.0);
    envelope(out, 0.001, 0.01);
    for (double f : {1319.0, 1976.0}) {
        Samples bell = tone(f, 0.11);
        envelope(bell, 0.001, 0.035, 0.01);
        mix_into(out, bell, samples_for(0.008), f > 1500 ? 0.3 : 0.6);
    }
    normalise(out, kLoud, kPeak);
    return out;
}

// Orphans flashed: three light beeps, one for each flash.
Samples orphans() {
    Samples out;
    for (int i = 0; i < 3; ++i) {
        Samples beep = tone(988, 0.09, 3, 2.0);
        envelope(beep, 0.004, 0.04, 0.015);
        mix_into(out, beep, samples_for(0.16 * i));
    }
    normalise(out, kLoud, kPeak);
    return out;
}

// Undo: a swish drawn backwards into a falling note.
Samples undo() {
    Samples out = noise(0.12, 37);
    band_pass(out, 2800, 0.8);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] *= static_cast<float>(std::pow(static_cast<double>(i) / out.size(), 2));
    Samples fall = glide(700, 350, 0.12);
    envelope(fall, 0.005, 0.05, 0.02);
    mix_into(out, fall, samples_for(0.1), 0.8);
    normalise(out, kLoud, kPeak);
    return out;
}

} // namespace

std::vector<Effect> all_effects() {
    return {
        {2, "sndPlace", false, place},         {3, "sndIllegal", false, illegal},
        {27, "sndDeal", false, deal},          {30, "sndHold", true, hold},
        {34, "sndFanfare", true, fanfare},     {35, "sndVictory", false, victory},
        {36, "sndShuffle", false, shuffle},    {37, "sndDealDown", false, deal_down},
        {38, "sndBookCard", false, book_card}, {41, "sndOrphans", false, orphans},
        {42, "sndUndo", false, undo},
    };
}

} // namespace sounds
