// The three moves that count as cheating, and the warning before them.
#pragma once

#include "game/runtime_entries.h"

namespace game {

String* cheat_message_dealing();
String* cheat_message_orphans();
String* cheat_message_undo();

// Whether a cheating action may go ahead. Without asking when the game is
// already cheated or the warning is off (cheated is then left alone);
// otherwise the cheat warning asks, and the answer "Cheat" marks the game
// as cheated.
bool cheat_accepted(String* message);

// Asks the cheat warning and returns true for the answer "Cheat", which
// marks the game as cheated. Ask only while the game is not cheated and the
// warning is on.
bool player_chooses_to_cheat(String* message);

} // namespace game
