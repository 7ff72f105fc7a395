// Internal: what the sound device and the MIDI port were asked to do, for
// the headless backend's recordings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::sound {

// "play <n> once|loop" and "stop <n>" since the last call (n: the sound's slot).
std::vector<std::string> take_log();
// Short messages sent while MIDI goes to the recording port.
std::vector<uint32_t> take_midi_log();

} // namespace platform::sound
