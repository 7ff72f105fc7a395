// The end of a game: the victory, giving up, and counting finished games.
#include "game/cards.h"
#include "game/image_text.h"
#include "game/main_routines.h"
#include "game/presenter.h"
#include "game/rules.h"
#include "game/sounds.h"

namespace game {
namespace {

// Adds one game to a counter; a counter that has reached the largest
// number stays there.
void count_game(int32_t& counter) {
    if (counter < 2147483647)
        ++counter;
}

} // namespace

void victory() {
    MainRoutines& m = main_routines();
    Presenter& p = presenter();
    p.stop_sound(kSndFanfare);
    wait_for_sound(kSndFanfare);
    m.undoAvailable = false;
    m.gameOver = true;
    updateStats();
    p.redraw();
    play_if_sound_on(kSndVictory);
}

void finish_victory_board() {
    MainRoutines& m = main_routines();
    presenter().stop_sound(kSndFanfare);
    for (int32_t s = 0; s < 4; ++s)
        m.grid.set(kFirstHandColumn + s, kHandRow, king_of(s));
    for (int32_t x = 1; x <= kGridColumns; ++x) {
        for (int32_t y = 1; y <= kBoardRows; ++y)
            m.grid.set(x, y, kEmpty);
    }
    victory();
}

void updateStats() {
    MainRoutines& m = main_routines();
    Presenter& p = presenter();
    if (m.statsPending) {
        Statistics& s = *p.statistics();
        const bool standard = m.ruleSet == 1;
        if (!m.gameOver)
            count_game(standard ? s.standardLost : s.easyLost);
        else if (m.cheated)
            count_game(standard ? s.standardWonCheating : s.easyWonCheating);
        else
            count_game(standard ? s.standardWon : s.easyWon);
        m.statsPending = false;
    }
    p.refresh_statistics();
}

bool new_game_command() {
    MainRoutines& m = main_routines();
    Presenter& p = presenter();
    if (!m.gameOver && m.giveUpWarning && m.deckPos > 1) {
        // Closing the question without an answer keeps the game.
        m.dialogAnswer.set("Cancel"_text);
        p.ask_decision("Give up on this game?"_text);
        if (same_text(m.dialogAnswer.get(), "Cancel"_text))
            return true;
    }
    m.gameOver = false;
    p.redraw();
    updateStats();
    newGame();
    return false;
}

} // namespace game
