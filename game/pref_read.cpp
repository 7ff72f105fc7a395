// Reading the preferences file back. Every line is taken from its position
// and checked before anything is applied: the settings one by one, the two
// statistics copies each as a whole, the game as a whole.
#include "game/cards.h"
#include "game/main_routines.h"
#include "game/pref_lines.h"
#include "game/preferences.h"
#include "game/presenter.h"
#include "game/rules.h"
#include "game/saved_game.h"
#include "game/settings.h"
#include "game/statistics.h"

namespace game {
namespace {

constexpr int32_t kMaxMoves = 100;
constexpr int32_t kLastDeckPos = 49;
constexpr int32_t kInt32Max = 2147483647;

// A statistics copy and whether all six lines held counts.
struct StatisticsCopy {
    Statistics counts{};
    bool usable = true;
};

// The game as read, before it is known to be sound. The arrays are new
// ones; they replace the module's only when the whole game is sound.
struct GameRead {
    IntArray2 grid;
    IntArray3 history;
    IntArray1 deck;
    int32_t moveCount = 0, deckPos = 0, booksDone = 0, prevDeckPos = 1, prevBooksDone = 0;
    int32_t dealStart = 0;
    bool noOrphans = true, undoAvailable = false, orphanCheckDone = true;
    bool statsPending = false, gameOver = false, cheated = false;
    bool lines_usable = true; // every integer line of the game held a number in range
};

// The settings among the last lines of the file, applied only when the
// file has exactly the lines its move count says. They start as the
// settings are, so that a line that holds no value leaves its setting.
struct TailSettings {
    bool showStatsAutomatically = main_routines().showStatsAutomatically;
    bool dimUnplayables = main_routines().dimUnplayables;
    int32_t cardBack = main_routines().cardBack;
    bool giveUpWarning = main_routines().giveUpWarning;
    bool autoDeal = main_routines().autoDeal;
    bool alwaysShowInstructions = main_routines().alwaysShowInstructions;

    void apply() const {
        MainRoutines& m = main_routines();
        m.showStatsAutomatically = showStatsAutomatically;
        m.dimUnplayables = dimUnplayables;
        m.cardBack = cardBack;
        m.giveUpWarning = giveUpWarning;
        m.autoDeal = autoDeal;
        m.alwaysShowInstructions = alwaysShowInstructions;
    }
};

StatisticsCopy read_statistics(LineReader& in) {
    StatisticsCopy copy;
    Statistics& s = copy.counts;
    int32_t* const order[6] = {&s.standardWonCheating, &s.standardLost, &s.standardWon,
                               &s.easyWonCheating,     &s.easyLost,     &s.easyWon};
    for (int32_t* counter : order)
        copy.usable &= in.read_int(*counter, 0, kInt32Max);
    return copy;
}

void read_board(LineReader& in, GameRead& game, int32_t move) {
    for (int32_t x = 1; x <= 17; ++x) {
        for (int32_t y = 1; y <= 9; ++y) {
            // Any 32-bit number is taken here; whether the cell makes sense
            // is decided with the whole game.
            int32_t value = 0;
            game.lines_usable &= in.read_int(value, -kInt32Max, kInt32Max);
            if (move == 0)
                game.grid.set(x, y, value);
            else
                game.history.set(x, y, move, value);
            RuntimeBackgroundTask();
        }
        RuntimeBackgroundTask();
    }
}

GridBounds grid_bounds() {
    const MainRoutines& m = main_routines();
    return {m.gridLeft, m.gridRight, m.gridTop, m.gridBottom};
}

// True when every move record and the board belong to one game on `deck`.
bool game_is_sound(const GameRead& g) {
    const GridBounds bounds = grid_bounds();
    if (g.deckPos == 0) {
        // No game started yet.
        const BoardView board{&g.grid, nullptr, 0};
        return g.moveCount == 0 && g.booksDone == 0 && !g.gameOver && board_is_empty(board) &&
               deck_is_empty(g.deck);
    }
    if (!deck_is_shuffled(g.deck))
        return false;
    if (g.gameOver && g.booksDone != 12)
        return false;
    for (int32_t k = 1; k <= g.moveCount; ++k) {
        const BoardView record{nullptr, &g.history, k};
        if (!board_is_sound(record, bounds, g.deck, record.at(13, 1), record.at(13, 2)))
            return false;
    }
    const BoardView board{&g.grid, nullptr, 0};
    return board_is_sound(board, bounds, g.deck, g.booksDone, g.deckPos);
}

void create_arrays(GameRead& g) {
    g.grid.create(17, 9);
    g.history.create(17, 9, kMaxMoves);
    g.deck.create(48);
}

// Puts the game that was read into the module, or, when it is not sound,
// the state before any game: an empty board and no move records.
void apply_game(GameRead& g) {
    MainRoutines& m = main_routines();
    if (!g.lines_usable || !game_is_sound(g)) {
        g.grid.dispose();
        g.history.dispose();
        g.deck.dispose();
        g = GameRead{};
        create_arrays(g);
    }
    for (int32_t y = 1; y <= kBoardRows; ++y)
        g.grid.set(kSpareColumn, y, kEmpty);
    m.grid.dispose();
    m.undoHistory.dispose();
    m.deck.dispose();
    m.grid = g.grid;
    m.undoHistory = g.history;
    m.deck = g.deck;
    m.moveCount = g.moveCount;
    m.deckPos = g.deckPos;
    m.booksDone = g.booksDone;
    m.noOrphans = g.noOrphans;
    m.undoAvailable = g.undoAvailable;
    m.prevDeckPos = g.prevDeckPos;
    m.prevBooksDone = g.prevBooksDone;
    m.orphanCheckDone = g.orphanCheckDone;
    m.statsPending = g.statsPending;
    m.gameOver = g.gameOver;
    m.cheated = g.cheated;
    m.dealStart = g.dealStart;
}

void apply_statistics(const StatisticsCopy& first, const StatisticsCopy& second) {
    Statistics& s = *presenter().statistics();
    if (second.usable)
        s = second.counts;
    else if (first.usable)
        s = first.counts;
}

// Lines 1 .. 4 hold integers in every file the game writes; a file
// without them is some other file, and nothing in it is used.
bool starts_like_the_game(LineReader& in, int32_t (&values)[4]) {
    bool ours = true;
    for (int32_t& value : values)
        ours &= in.read_int(value, -kInt32Max, kInt32Max);
    return ours;
}

void keep_in_range(int32_t& setting, int32_t value, int32_t low, int32_t high) {
    if (value >= low && value <= high)
        setting = value;
}

} // namespace

void read_preferences(Object* stream) {
    MainRoutines& m = main_routines();
    LineReader in(stream);
    int32_t first_four[4];
    if (!starts_like_the_game(in, first_four))
        return;
    keep_in_range(m.ruleSet, first_four[0], 1, kRuleSets);
    keep_in_range(m.kingsStart, first_four[1], 1, kKingsStarts);
    keep_in_range(m.gridSize, first_four[2], 1, kGridSizes);
    keep_in_range(m.moveDelay, first_four[3], 0, kMaxMoveDelay);
    in.read_bool(m.soundOn);
    in.read_bool(m.showShuffling);
    in.read_bool(m.cheatWarning);
    apply_grid_size();

    const StatisticsCopy first = read_statistics(in);
    GameRead game;
    create_arrays(game);
    read_board(in, game, 0);
    if (!in.read_int(game.moveCount, 0, kMaxMoves)) {
        // Without a count nothing after it can be placed: the rest of the
        // file keeps its defaults.
        game.lines_usable = false;
        apply_game(game);
        apply_statistics(first, StatisticsCopy{{}, false});
        apply_card_back();
        return;
    }
    for (int32_t k = 1; k <= game.moveCount; ++k)
        read_board(in, game, k);
    for (int32_t i = 1; i <= 48; ++i) {
        int32_t card = 0;
        game.lines_usable &= in.read_int(card, 0, 52);
        game.deck.set(i, card);
        RuntimeBackgroundTask();
    }
    game.lines_usable &= in.read_int(game.deckPos, 0, kLastDeckPos);
    game.lines_usable &= in.read_int(game.booksDone, 0, 12);
    game.lines_usable &= in.read_bool(game.noOrphans);
    game.lines_usable &= in.read_bool(game.undoAvailable);
    game.lines_usable &= in.read_int(game.prevDeckPos, 0, kLastDeckPos);
    game.lines_usable &= in.read_int(game.prevBooksDone, 0, 12);
    game.lines_usable &= in.read_bool(game.orphanCheckDone);
    TailSettings tail;
    in.read_bool(tail.showStatsAutomatically);
    StatisticsCopy second = read_statistics(in);
    game.lines_usable &= in.read_bool(game.statsPending);
    in.read_bool(tail.dimUnplayables);
    game.lines_usable &= in.read_bool(game.gameOver);
    in.read_int(tail.cardBack, 1, kCardBacks);
    game.lines_usable &= in.read_bool(game.cheated);
    game.lines_usable &= in.read_int(game.dealStart, 0, kLastDeckPos);
    in.read_bool(tail.giveUpWarning);
    in.read_bool(tail.autoDeal);
    in.read_bool(tail.alwaysShowInstructions);

    // The lines after the move records are found by counting. A file that
    // ends early or goes on after the last line was not written by the
    // game with this count, so none of them is trusted.
    if (in.ran_out() || !in.at_end()) {
        game.lines_usable = false;
        second.usable = false;
    } else {
        tail.apply();
    }
    apply_game(game);
    apply_statistics(first, second);
    apply_card_back();
}

} // namespace game
