// The game's sound effects by item number, each made by a recipe of the
// synthesiser.
#pragma once

#include "game/assets/sound/synth.h"

#include <string>
#include <vector>

namespace sounds {

struct Effect {
    int item;
    std::string name;
    bool looped; // played with soundPlayLooping: must join its end seamlessly
    synth::Samples (*make)();
};

std::vector<Effect> all_effects();

} // namespace sounds
