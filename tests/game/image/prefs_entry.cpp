// Entry of the test image that writes the preferences file from image code
// and reads it back into a module that has forgotten the game.
#include "game/main_routines.h"
#include "game/preferences.h"
#include "game/presenter.h"
#include "game/rules.h"

// The parent test reads this through a pointer of its own copy of the struct, so the two field
// lists must stay in the same order and types.
struct PrefsRoundTrip {
    bool written;
    bool rewritten;
    int32_t move_count;
    int32_t card_back;
    bool sound_on;
    int32_t easy_lost;
    int32_t cells_differing; // board cells and deck cards not as they were
};

PrefsRoundTrip g_prefs_round_trip;

namespace {

// 18 columns by 10 rows, the whole range remember walks.
constexpr int32_t kCells = 18 * 10;

// Board cell (x, y) goes to index x * 10 + y, so (14, 5) lands at 145; the deck is copied from
// position 0 through 48.
void remember(int32_t (&board)[kCells], int32_t (&deck)[49]) {
    const game::MainRoutines& m = game::main_routines();
    for (int32_t x = 0; x < 18; ++x) {
        for (int32_t y = 0; y < 10; ++y)
            board[x * 10 + y] = m.grid.at(x, y);
    }
    for (int32_t i = 0; i <= 48; ++i)
        deck[i] = m.deck.at(i);
}

} // namespace

extern "C" PrefsRoundTrip* game_test_prefs_round_trip() {
    RuntimeInit(image_project_record);
    game::MainRoutines& m = game::main_routines();
    game::setAllDefaults();
    m.showShuffling = false;
    game::newGame();
    // The parent expects a move count of 3 to come back from the file.
    for (int32_t i = 0; i < 3; ++i)
        game::updateUndo();
    m.cardBack = 5;
    m.soundOn = false;
    game::presenter().statistics()->easyLost = 1234567;
    // Static so the snapshots outlive nothing but still stay off the stack.
    static int32_t board[kCells], deck[49];
    remember(board, deck);
    g_prefs_round_trip.written = game::prefsWrite();

    // Everything is wiped before the read (settings, grid, deck, move count, statistics), so only
    // values the file restores can match afterwards.
    game::setAllDefaults();
    game::clearGrid();
    for (int32_t i = 1; i <= 48; ++i)
        m.deck.set(i, 0);
    m.moveCount = 0;
    *game::presenter().statistics() = game::Statistics{};
    game::prefsRead();

    static int32_t board_after[kCells], deck_after[49];
    remember(board_after, deck_after);
    // Counts mismatches over all 180 cells and 49 deck entries; 0 means the read restored the
    // board and deck exactly.
    int32_t differing = 0;
    for (int32_t i = 0; i < kCells; ++i)
        differing += board[i] != board_after[i];
    for (int32_t i = 0; i <= 48; ++i)
        differing += deck[i] != deck_after[i];
    g_prefs_round_trip.cells_differing = differing;
    g_prefs_round_trip.move_count = m.moveCount;
    g_prefs_round_trip.card_back = m.cardBack;
    g_prefs_round_trip.sound_on = m.soundOn;
    g_prefs_round_trip.easy_lost = game::presenter().statistics()->easyLost;
    // A second write checks that writing over an existing file also succeeds.
    g_prefs_round_trip.rewritten = game::prefsWrite();
    return &g_prefs_round_trip;
}
