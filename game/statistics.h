// The statistics of finished games beyond their counting (updateStats): the
// texts the statistics window shows and Clear Stats.
#pragma once

#include "game/presenter.h"

namespace game {

// The three counts of one rule set as the window's number text: won, won
// with "cheating" and lost, on lines ended by carriage returns (owned).
String* statistics_lines(int32_t won, int32_t won_cheating, int32_t lost);
String* standard_statistics_text(const Statistics& s);
String* easy_statistics_text(const Statistics& s);

// Sets the six counters to 0 and refreshes the window.
void clearStats();

// Clear Stats: asks first, clears only when the answer is "OK". Returns
// true when the counters were cleared.
bool clear_stats_command();

// True when every counter could be a number of games (none negative).
bool statistics_are_counts(const Statistics& s);

} // namespace game
