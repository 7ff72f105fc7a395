// Starting a game: the board, the shuffle and the kings.
#include "game/cards.h"
#include "game/image_text.h"
#include "game/main_routines.h"
#include "game/presenter.h"
#include "game/rules.h"
#include "game/sounds.h"

namespace game {
namespace {

constexpr int32_t kCustomKings = 6;

// The integer nearest to n x rnd, for n >= 0: 0 .. n.
int32_t nearest_random(int32_t n) {
    return FPToInt(RuntimeRound(IntToFP(n) * rnd()));
}

// While movement is shown, a press of the mouse button cuts the rest of the
// shuffling animation short.
void stop_showing_on_press() {
    MainRoutines& m = main_routines();
    if (m.showShuffling && presenter().mouse_button_down())
        m.showShuffling = false;
}

void show_shuffle_step(int32_t code, int32_t card) {
    MainRoutines& m = main_routines();
    if (!m.showShuffling)
        return;
    presenter().place_card(code, rank(card), 2 * (suit(card) + 1));
    presenter().animation_delay(1);
    stop_showing_on_press();
}

// Lays the 48 cards out in order (face down, four rows) into temp(1 .. 48).
void fill_in_order(IntArray1& temp) {
    int32_t i = 0;
    for (int32_t s = 0; s < 4; ++s) {
        for (int32_t r = 1; r <= 12; ++r) {
            temp.set(++i, card_of(s, r));
            show_shuffle_step(kFaceDown, card_of(s, r));
        }
    }
}

// Draws the deck from temp without replacement. The pick is rounded and 0
// is moved to 1, so the first remaining card comes up about one and a half
// times, and the last about half as often as the others: the shuffle is
// deliberately not uniform.
void draw_deck(IntArray1& temp) {
    MainRoutines& m = main_routines();
    for (int32_t i = 0; i < kDeckSize; ++i) {
        const int32_t n = kDeckSize - i;
        int32_t k = nearest_random(n);
        if (k == 0)
            k = 1;
        const int32_t card = temp.at(k);
        m.deck.set(i + 1, card);
        show_shuffle_step(kEmpty, card);
        temp.set(k, temp.at(n));
    }
}

void place_king(int32_t suit_index, int32_t x, int32_t y) {
    main_routines().grid.set(x, y, king_of(suit_index));
}

// Random cells of the active grid, drawn again while a king is already there.
void place_kings_at_random() {
    MainRoutines& m = main_routines();
    for (int32_t s = 0; s < 4; ++s) {
        int32_t x, y;
        do {
            x = m.gridLeft + nearest_random(m.gridRight - m.gridLeft);
            y = m.gridTop + nearest_random(m.gridBottom - m.gridTop);
        } while (rank(m.grid.at(x, y)) == kKingRank);
        place_king(s, x, y);
    }
}

void place_kings() {
    const MainRoutines& m = main_routines();
    const int32_t l = m.gridLeft, r = m.gridRight, t = m.gridTop, b = m.gridBottom;
    // Cells of spades, diamonds, clubs and hearts for the fixed layouts.
    struct Layout {
        int32_t cells[4][2];
    };
    Layout layout;
    switch (m.kingsStart) {
    case 1:
        layout = {{{5, 5}, {6, 5}, {7, 5}, {8, 5}}};
        break;
    case 2:
        layout = {{{3, 3}, {4, 3}, {9, 7}, {10, 7}}};
        break;
    case 3:
        layout = {{{l, t}, {r, t}, {r, b}, {l, b}}};
        break;
    case 4:
        layout = {{{l + 2, t + 2}, {r - 2, t + 2}, {r - 2, b - 2}, {l + 2, b - 2}}};
        break;
    case 5:
        place_kings_at_random();
        return;
    case kCustomKings:
        layout = {{{14, 5}, {15, 5}, {16, 5}, {17, 5}}};
        break;
    default:
        return;
    }
    for (int32_t s = 0; s < 4; ++s)
        place_king(s, layout.cells[s][0], layout.cells[s][1]);
}

} // namespace

void clearGrid() {
    MainRoutines& m = main_routines();
    for (int32_t x = 1; x <= kBoardColumns; ++x) {
        for (int32_t y = 1; y <= kBoardRows; ++y) {
            m.grid.set(x, y, kEmpty);
            presenter().place_card(kEmpty, x, y);
        }
    }
}

void shuffle() {
    MainRoutines& m = main_routines();
    IntArray1 temp;
    temp.create(kDeckSize);
    play_if_sound_on(kSndShuffle);
    const bool show_shuffling = m.showShuffling;
    m.drawDirect = true;
    clearGrid();
    fill_in_order(temp);
    draw_deck(temp);
    place_kings();
    m.deckPos = 1;
    m.drawDirect = false;
    m.showShuffling = show_shuffling;
    wait_for_sound(kSndShuffle);
    presenter().redraw();
    temp.dispose();
}

void newGame() {
    MainRoutines& m = main_routines();
    Presenter& p = presenter();
    clearGrid();
    m.deckPos = 1;
    m.booksDone = 0;
    m.moveCount = 0;
    m.noOrphans = true;
    apply_grid_size();
    p.set_main_title(m.ruleSet == 1 ? "Quillmoor"_text
                                    : "Quillmoor - Current Game: Easy Rules"_text);
    p.redraw();
    if (m.showStatsAutomatically)
        p.show_statistics();
    shuffle();
    m.undoAvailable = false;
    m.gameOver = false;
    m.cheated = false;
    m.statsPending = true;
    m.dealStart = 0;
    if (m.kingsStart == kCustomKings)
        p.redraw();
    else
        dealDown();
}

} // namespace game
