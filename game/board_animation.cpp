// The timing of every animation, the blinking of orphans, the highlight
// displays of a held press and the victory animation.
#include "game/board_window.h"
#include "game/cards.h"
#include "game/main_routines.h"
#include "game/presenter.h"
#include "game/rules.h"
#include "game/sounds.h"

namespace game {
namespace {

constexpr int32_t kShiftKey = 16;
constexpr int32_t kCtrlKey = 17;
constexpr int32_t kAltKey = 18;
constexpr int32_t kFlashMicroseconds = 80000;
constexpr int32_t kFanfareCells = kGridColumns * kBoardRows;

void wait_microseconds(int32_t microseconds) {
    const double until = RuntimeMicroseconds() + IntToFP(microseconds);
    while (RuntimeMicroseconds() < until)
        RuntimeBackgroundTask();
}

// While sndHold loops, waits for the button to come up.
void hold_until_release() {
    const bool sound = main_routines().soundOn;
    if (sound)
        presenter().loop_sound(kSndHold);
    wait_for_mouse_up();
    if (sound)
        presenter().stop_sound(kSndHold);
}

// The cells of the 12 x 9 area as numbers 0 .. 107, in a random order.
void random_order(int32_t (&order)[kFanfareCells]) {
    for (int32_t i = 0; i < kFanfareCells; ++i)
        order[i] = i;
    for (int32_t i = kFanfareCells - 1; i > 0; --i) {
        int32_t k = FPToInt(rnd() * IntToFP(i + 1));
        if (k > i)
            k = i;
        const int32_t t = order[i];
        order[i] = order[k];
        order[k] = t;
    }
}

int32_t cell_x(int32_t n) {
    return 1 + n % kGridColumns;
}
int32_t cell_y(int32_t n) {
    return 1 + n / kGridColumns;
}

// A press during the victory animation: the kings go to the hand at once.
void end_fanfare_now() {
    MainRoutines& m = main_routines();
    presenter().stop_sound(kSndFanfare);
    m.drawDirect = true;
    for (int32_t s = 0; s < 4; ++s) {
        m.grid.set(kFirstHandColumn + s, kHandRow, king_of(s));
        placeCard(king_of(s), kFirstHandColumn + s, kHandRow);
    }
    finish_victory_board();
}

// One pass over the 108 cells in a random order, drawing each with a card
// back or empty; false when a press cut it short.
bool fanfare_pass(bool covering) {
    const MainRoutines& m = main_routines();
    int32_t order[kFanfareCells];
    random_order(order);
    for (int32_t i = 0; i < kFanfareCells; ++i) {
        const int32_t x = cell_x(order[i]), y = cell_y(order[i]);
        if (covering)
            placeCardBack(cell_left(x, m.cardWidth, m.cardGap),
                          cell_top(y, m.cardHeight, m.cardGap));
        else
            placeCard(kEmpty, x, y);
        animationDelay(1);
        if (mouse_button_down())
            return false;
    }
    return true;
}

} // namespace

bool mouse_button_down() {
    Ref system = Ref::adopt(getSystemObject());
    return getMouseDown(system.get());
}

// Codes above 127 carry a platform virtual key as (key + 1) << 16; lower
// codes are the other platform's key codes.
bool key_down(int32_t virtual_key) {
    Ref keyboard = Ref::adopt(getKeyboardObject());
    return keyboardAsyncKeyDown(keyboard.get(), (virtual_key + 1) << 16);
}

void wait_for_mouse_up() {
    while (mouse_button_down())
        RuntimeBackgroundTask();
}

void animationDelay(int32_t units) {
    const MainRoutines& m = main_routines();
    if (mouse_button_down() || !m.showShuffling)
        return;
    for (int32_t i = 0; i < units; ++i)
        wait_microseconds(m.moveDelay * 1000);
}

void flashOrphans() {
    MainRoutines& m = main_routines();
    if (m.cheated)
        return;
    m.drawDirect = true;
    int32_t xs[kGridColumns * kBoardRows], ys[kGridColumns * kBoardRows];
    int32_t count = 0;
    for (int32_t x = 1; x <= kBoardColumns; ++x) {
        for (int32_t y = 1; y <= kBoardRows; ++y) {
            if (isOrphan(x, y)) {
                xs[count] = x;
                ys[count++] = y;
            }
        }
    }
    if (count > 0) {
        play_if_sound_on(kSndOrphans);
        if (m.showShuffling) {
            for (int32_t flash = 0; flash < 3; ++flash) {
                for (int32_t i = 0; i < count; ++i)
                    placeCard(m.grid.at(xs[i], ys[i]) + kDimmed, xs[i], ys[i]);
                wait_microseconds(kFlashMicroseconds);
                for (int32_t i = 0; i < count; ++i)
                    placeCard(m.grid.at(xs[i], ys[i]), xs[i], ys[i]);
                wait_microseconds(kFlashMicroseconds);
            }
        }
        redraw();
    }
    wait_for_sound(kSndOrphans);
}

void showLegalMoves(int32_t card) {
    const MainRoutines& m = main_routines();
    for (int32_t y = m.gridTop; y <= m.gridBottom; ++y) {
        for (int32_t x = m.gridLeft; x <= m.gridRight; ++x) {
            if (legalMove(card, x, y))
                placeCard(kLegalSpaceMark, x, y);
        }
    }
    hold_until_release();
    // Nothing moves while the marks are up, so the same spaces are legal
    // again and lose their marks. (A table of marks would be an array in
    // the frame indexed at run time, which the image assembler refuses in
    // unoptimised builds.)
    for (int32_t y = m.gridTop; y <= m.gridBottom; ++y) {
        for (int32_t x = m.gridLeft; x <= m.gridRight; ++x) {
            if (legalMove(card, x, y))
                placeCard(kEmpty, x, y);
        }
    }
    redraw();
}

namespace {

bool matches(int32_t code, int32_t card, bool by_rank) {
    return by_rank ? rank(code) == rank(card) : suit(code) == suit(card);
}

// Dims every face-up grid card of the card's rank (or suit), holds, then
// draws them back.
void show_matching(int32_t card, bool by_rank) {
    const MainRoutines& m = main_routines();
    for (int32_t x = 1; x <= kGridColumns; ++x) {
        for (int32_t y = 1; y <= kBoardRows; ++y) {
            const int32_t code = m.grid.at(x, y);
            if (is_face_up(code) && matches(code, card, by_rank))
                placeCard(code + kDimmed, x, y);
        }
    }
    hold_until_release();
    for (int32_t x = 1; x <= kGridColumns; ++x) {
        for (int32_t y = 1; y <= kBoardRows; ++y) {
            const int32_t code = m.grid.at(x, y);
            if (is_face_up(code) && matches(code, card, by_rank))
                placeCard(code, x, y);
        }
    }
    redraw();
}

} // namespace

void showSameRank(int32_t card) {
    show_matching(card, true);
}

void showSameSuit(int32_t card) {
    show_matching(card, false);
}

bool show_highlight_for_held_keys(int32_t card) {
    if (key_down(kShiftKey))
        showLegalMoves(card);
    else if (key_down(kAltKey))
        showSameSuit(card);
    else if (key_down(kCtrlKey))
        showSameRank(card);
    else
        return false;
    return true;
}

void fanfare() {
    MainRoutines& m = main_routines();
    Presenter& p = presenter();
    if (m.soundOn)
        p.loop_sound(kSndFanfare);
    m.drawDirect = true;
    if (m.showShuffling) {
        for (int32_t n = 0; n < kFanfareCells; ++n)
            placeCard(kEmpty, cell_x(n), cell_y(n));
        if (!fanfare_pass(true)) {
            end_fanfare_now();
            return;
        }
        animationDelay(1);
        if (!fanfare_pass(false)) {
            end_fanfare_now();
            return;
        }
    }
    for (int32_t x = 1; x <= kGridColumns; ++x) {
        for (int32_t y = 1; y <= kBoardRows; ++y)
            m.grid.set(x, y, kEmpty);
    }
    redraw();
    for (int32_t s = 0; s < 4; ++s) {
        const int32_t x = kFirstHandColumn + s;
        play_if_sound_on(kSndDeal);
        m.drawDirect = true;
        placeCardBack(cell_left(x, m.cardWidth, m.cardGap),
                      cell_top(kHandRow, m.cardHeight, m.cardGap));
        animationDelay(8);
        placeCard(king_of(s), x, kHandRow);
        animationDelay(8);
        m.grid.set(x, kHandRow, king_of(s));
        wait_for_sound(kSndDeal);
    }
    p.stop_sound(kSndFanfare);
    wait_for_sound(kSndFanfare);
    redraw();
    victory();
}

} // namespace game
