// The rules of the game and the start of a game, as routines of the
// MainRoutines module working on main_routines(). Drawing, waiting, sounds
// and questions go through presenter().
#pragma once

#include <stdint.h>

namespace game {

// ---- Placement and orphans ------------------------------------------------

// True when `card` may be put on grid cell (x, y): a king on any empty cell;
// any other card on an empty cell with at least one neighbour, all of whose
// non-empty neighbours match it in rank or suit, and not when its only
// neighbour is the card itself (an orphan dropped beside its old cell).
// Cells outside the active grid count as empty neighbours.
bool legalMove(int32_t card, int32_t x, int32_t y);

// True when cell (x, y) of the playing grid holds a card other than a king
// whose four neighbours are all empty. Never for column 13 or beyond.
bool isOrphan(int32_t x, int32_t y);

// Sets noOrphans by scanning the whole 12 x 9 area; sets orphanCheckDone.
void checkForOrphans();

// ---- Books ----------------------------------------------------------------

// When the 2 x 2 square whose top-left is (x, y) holds four cards of one
// rank (not kings), removes it with its animation, puts the book into the
// books area and counts it. Returns true when a book was removed and the
// game goes on; false when there was no book, or for the twelfth book,
// after which the victory has run.
bool checkForBook(int32_t x, int32_t y);

// ---- Playing and dealing --------------------------------------------------

enum class PressOutcome {
    ignore,  // nothing happens (perhaps after a question or flashing orphans)
    deal,    // deal() once the mouse button is up
    pick_up, // the card in the cell may be shown or dragged
};

// What a press on cell (x, y) of the board may start. A won game ignores the
// board. While the grid has no orphans only hand cards can be picked up;
// while it has, only orphans, and a press on the hand is the orphans cheat.
// A press on an empty or face-down hand slot deals.
PressOutcome press_cell(int32_t x, int32_t y);

// Drops the card from cell (from_x, from_y) on grid cell (x, y): an illegal
// or off-grid drop changes nothing; a legal one is recorded for Undo, placed,
// followed by the book removal of the rule set, the orphan scan and the
// automatic deal.
void play_card(int32_t from_x, int32_t from_y, int32_t x, int32_t y);

// Whether a press on a hand slot may go on. While orphans lie on the grid
// and the game is not cheated, the press is a cheat: with the warning on,
// the player is asked, and the press is used up either way (refused ones
// flash the orphans).
bool hand_press_allowed();

// A press on an empty or face-down hand slot: starts the first game, or
// fills the empty and face-down hand slots face up from the deck (asking
// first when a face-up hand card still has a legal space).
void deal();

// The automatic deal after a played card and at the start of a game: puts
// face-down cards into empty hand slots when no hand card can be played.
void dealDown();

// ---- Undo -----------------------------------------------------------------

// Records the board before a move. Returns false, without a record, when
// the move would be the 101st: the player is told and the program quits.
bool updateUndo();

// The Undo command: restores the last record. Returns true when the undo
// was refused or there was nothing to undo.
bool undo_command();

// ---- The end of a game ----------------------------------------------------

// The end of a won game, after the victory animation.
void victory();

// What the victory animation leaves behind, without the animation: the grid
// emptied, the kings in the hand, then victory().
void finish_victory_board();

// Counts the current game in the statistics once, then refreshes them.
void updateStats();

// The New Game command: asks before giving up a game in progress, counts
// the game and starts a new one. Returns true when the player kept the game.
bool new_game_command();

// ---- Setup ----------------------------------------------------------------

// Starts a game: empty board, bounds from gridSize, title from ruleSet,
// shuffle and kings, then the first automatic deal.
void newGame();

// Shuffles the 48 non-king cards into the deck and places the kings.
void shuffle();

// Sets every cell of columns 1 .. 17, rows 1 .. 9 empty and draws it so.
void clearGrid();

// Sets the grid bounds from the gridSize setting; other values leave them.
void apply_grid_size();

// Gives the settings and the game state their first values.
void setAllDefaults();

} // namespace game
