/*
 * Sets the preferences and the board's working state in the shared main routines to fixed starting
 * values: standard rules, sound, shuffling, warnings and auto-deal on, a 12 x 9 grid of 39 x 55
 * cards with 1-pixel gaps, and no books.
 */
#include "game/main_routines.h"
#include "game/rules.h"

namespace game {

void setAllDefaults() {
    MainRoutines& m = main_routines();
    m.ruleSet = 1;
    m.gridSize = 1;
    m.kingsStart = 1;
    m.moveDelay = 10;
    m.soundOn = true;
    m.showShuffling = true;
    m.cheatWarning = true;
    m.dimUnplayables = true;
    m.autoDeal = true;
    m.giveUpWarning = true;
    m.showStatsAutomatically = false;
    m.cardBack = 1;
    m.alwaysShowInstructions = true;

    m.gridLeft = 1;
    m.gridRight = 12;
    m.gridTop = 1;
    m.gridBottom = 9;
    m.cardWidth = 39;
    m.cardHeight = 55;
    m.cardGap = 1;
    m.booksDone = 0;
    // A deckPos of 0 makes the next deal() start a new game instead of dealing.
    m.deckPos = 0;
    m.prevDeckPos = 1;
    m.prevBooksDone = 0;
    m.noOrphans = true;
    m.orphanCheckDone = true;
    m.undoAvailable = false;
}

} // namespace game
