/*
 * Provides the three cheat warning texts and decides whether a cheating move may go ahead.
 * cheat_accepted lets it pass without asking when the game is already cheated or the warning is
 * off. Otherwise player_chooses_to_cheat presets dialogAnswer, shows the warning through the
 * presenter, and marks the game cheated only when the answer reads back as "Cheat".
 */
#include "game/cheating.h"

#include "game/image_text.h"
#include "game/main_routines.h"
#include "game/presenter.h"

namespace game {

String* cheat_message_dealing() {
    return "Dealing more cards when you still have playable cards in your hand is considered \"cheating\"."_text;
}

String* cheat_message_orphans() {
    return "Playing from the hand when there are orphaned cards in the grid is considered \"cheating\"."_text;
}

String* cheat_message_undo() {
    return "Once you've dealt new cards, going back to the previous cards is considered \"cheating\"."_text;
}

bool player_chooses_to_cheat(String* message) {
    MainRoutines& m = main_routines();
    // A warning dismissed without an answer must not count as a cheat left
    // over from an earlier question.
    m.dialogAnswer.set("Don't Cheat"_text);
    presenter().ask_cheat(message);
    if (!same_text(m.dialogAnswer.get(), "Cheat"_text))
        return false;
    m.cheated = true;
    return true;
}

bool cheat_accepted(String* message) {
    const MainRoutines& m = main_routines();
    if (m.cheated || !m.cheatWarning)
        return true;
    return player_chooses_to_cheat(message);
}

} // namespace game
