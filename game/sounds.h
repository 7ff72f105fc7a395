// The game's sounds, by project item number, and the two ways the rules use
// them: play when sound is on, and wait until a sound has finished.
#pragma once

#include <stdint.h>

namespace game {

constexpr int32_t kSndPlace = 2;
constexpr int32_t kSndIllegal = 3;
constexpr int32_t kSndDeal = 27;
constexpr int32_t kSndHold = 30;
constexpr int32_t kSndFanfare = 34;
constexpr int32_t kSndVictory = 35;
constexpr int32_t kSndShuffle = 36;
constexpr int32_t kSndDealDown = 37;
constexpr int32_t kSndBookCard = 38;
constexpr int32_t kSndOrphans = 41;
constexpr int32_t kSndUndo = 42;

// Plays `item` once when the soundOn setting is on.
void play_if_sound_on(int32_t item);

// Returns when `item` is no longer playing, running the runtime's
// background task while it waits.
void wait_for_sound(int32_t item);

} // namespace game
