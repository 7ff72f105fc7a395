// Which of the game's sounds a recording holds, and in what order. The
// headless sound device records the mix of everything played; a sound that
// starts while nothing else plays appears there sample for sample, so each
// start is found by the first samples of the sound's own file.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace fullgame {

// The samples of the "data" chunk of an 8-bit WAV file; empty when the file
// cannot be read or has no such chunk.
std::vector<uint8_t> wav_samples(const std::string& path);

struct KnownSound {
    int32_t item;
    std::vector<uint8_t> samples;
};

// The game's sounds, from files named "NN-name.wav" in `folder` (NN: the
// project item number).
std::vector<KnownSound> sounds_in(const std::string& folder);

// The item numbers of the sounds that start in `recording`, in the order
// they start. A sound in `looping` counts once for each run of repeats.
std::vector<int32_t> sounds_started(const std::vector<uint8_t>& recording,
                                    const std::vector<KnownSound>& sounds,
                                    const std::set<int32_t>& looping);

} // namespace fullgame
