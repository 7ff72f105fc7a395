// Drawing the board: single cells into boardPicture (or straight onto the
// canvas while an animation runs), and the whole board from the state.
#include "game/board_window.h"
#include "game/cards.h"
#include "game/image_text.h"
#include "game/main_routines.h"
#include "game/rules.h"

extern "C" const char image_window_Wmain[];

namespace game {
namespace {

// The window's reference; the runtime clears it when the window closes.
Object* g_main_window;

// Project items live until the process ends: each is fetched once.
constexpr int32_t kLastItem = 64;
Object* g_items[kLastItem + 1];

// The Graphics single cells go to: the canvas with drawDirect, else
// boardPicture. Nil (and no drawing) before the window exists.
Ref cell_graphics() {
    if (!g_main_window)
        return Ref();
    if (main_routines().drawDirect)
        return Ref::adopt(canvasGraphicsGetter(board_canvas(), 0));
    return Ref::adopt(pictureGraphicsGetter(board().boardPicture.get(), 0));
}

void draw_whole(Object* g, int32_t item, int32_t px, int32_t py) {
    RuntimeGraphicsDrawPicture(g, project_item(item), px, py, kNaturalSize, kNaturalSize, 0, 0,
                               kNaturalSize, kNaturalSize);
}

// The face of card c (1 .. 52) from a sheet of 13 x 4 faces.
void draw_face(Object* g, int32_t sheet, int32_t c, int32_t px, int32_t py) {
    const MainRoutines& m = main_routines();
    const int32_t w = m.cardWidth, h = m.cardHeight;
    RuntimeGraphicsDrawPicture(g, project_item(sheet), px, py, w, h, ((c - 1) % 13) * w,
                               ((c - 1) / 13) * h, w, h);
}

void place_empty_on(Object* g, int32_t px, int32_t py, int32_t x, int32_t y) {
    const MainRoutines& m = main_routines();
    if (!(x < kSpareColumn || y == kHandRow || y > kHandRow + 1))
        return;
    if (x >= kSpareColumn) {
        draw_whole(g, kEmptySideSpace, px, py);
        return;
    }
    const bool outside = (y == 1 && m.gridTop != 1) || (y == kBoardRows && m.gridBottom != 9) ||
                         (x == 1 && m.gridLeft != 1) || (x == kGridColumns && m.gridRight != 12);
    if (outside) {
        graphicsForeColorSetter(g, 0, RuntimeRGB(100, 0, 0));
        RuntimeGraphicsFillRect(g, px, py, m.cardWidth, m.cardHeight);
    } else {
        draw_whole(g, kEmptyGridSpace, px, py);
    }
}

void place_card_back_on(Object* g, int32_t px, int32_t py) {
    RuntimeGraphicsDrawPicture(g, main_routines().cardBackPicture.get(), px, py, kNaturalSize,
                               kNaturalSize, 0, 0, kNaturalSize, kNaturalSize);
}

void place_card_on(Object* g, int32_t code, int32_t x, int32_t y) {
    const MainRoutines& m = main_routines();
    if (x == kSpareColumn)
        return;
    const int32_t px = cell_left(x, m.cardWidth, m.cardGap);
    const int32_t py = cell_top(y, m.cardHeight, m.cardGap);
    if (code == kFaceDown) {
        if (m.showShuffling || x > kSpareColumn)
            place_card_back_on(g, px, py);
        return;
    }
    if (code == kEmpty) {
        place_empty_on(g, px, py, x, y);
        return;
    }
    if (code == kLegalSpaceMark) {
        draw_whole(g, kLegalMoveMark, px, py);
        return;
    }
    const int32_t c = code > kDimmed ? code - kDimmed : code;
    if (c < 1 || c > 52)
        return;
    draw_face(g, kCardFaces, c, px, py);
    if (code > kDimmed)
        draw_face(g, kCardFacesDimmed, c, px, py);
}

// A hand card or orphan is playable when it is face down or may go on some
// space of the active grid.
bool playable(int32_t code) {
    const MainRoutines& m = main_routines();
    if (code == kFaceDown)
        return true;
    for (int32_t x = m.gridLeft; x <= m.gridRight; ++x) {
        for (int32_t y = m.gridTop; y <= m.gridBottom; ++y) {
            if (legalMove(code, x, y))
                return true;
        }
    }
    return false;
}

} // namespace

Object* project_item(int32_t number) {
    if (number < 1 || number > kLastItem)
        return nullptr;
    if (!g_items[number])
        g_items[number] = RuntimeProjectObject(number); // pictures and sounds alike
    return g_items[number];
}

Object* main_window() {
    if (!g_main_window)
        RuntimeUnlockObject(RuntimeCreateWindow(image_window_Wmain, &g_main_window));
    return g_main_window;
}

MainWindow& board() {
    return *reinterpret_cast<MainWindow*>(main_window());
}

bool main_window_exists() {
    return g_main_window != nullptr;
}

Object* board_canvas() {
    return g_main_window ? RuntimeControlFetch(g_main_window, "CVmain"_text) : nullptr;
}

int32_t whereInGridX(int32_t px) {
    const MainRoutines& m = main_routines();
    const int32_t step = m.cardWidth + m.cardGap;
    // Truncation toward zero of 1 + px / step, also left of the board.
    return (step + px) / step;
}

int32_t whereInGridY(int32_t py) {
    const MainRoutines& m = main_routines();
    const int32_t step = m.cardHeight + m.cardGap;
    return (step + py) / step;
}

void placeCard(int32_t code, int32_t x, int32_t y) {
    Ref g = cell_graphics();
    place_card_on(g.get(), code, x, y);
}

void placeCardBack(int32_t px, int32_t py) {
    Ref g = cell_graphics();
    place_card_back_on(g.get(), px, py);
}

void placeEmpty(int32_t px, int32_t py, int32_t x, int32_t y) {
    Ref g = cell_graphics();
    place_empty_on(g.get(), px, py, x, y);
}

void redraw() {
    MainRoutines& m = main_routines();
    if (!g_main_window)
        return;
    MainWindow& w = board();
    m.drawDirect = false;
    Ref g = Ref::adopt(pictureGraphicsGetter(w.boardPicture.get(), 0));
    draw_whole(g.get(), kBoardBackdrop, 0, 0);

    // Hand cards and orphans are the cells that may be dimmed.
    int32_t cells_x[kGridColumns * kBoardRows + 4];
    int32_t cells_y[kGridColumns * kBoardRows + 4];
    int32_t count = 0;
    for (int32_t x = 1; x <= kBoardColumns; ++x) {
        for (int32_t y = 1; y <= kBoardRows; ++y) {
            place_card_on(g.get(), m.grid.at(x, y), x, y);
            if (isOrphan(x, y)) {
                cells_x[count] = x;
                cells_y[count++] = y;
            }
        }
    }
    for (int32_t x = kFirstHandColumn; x <= kLastHandColumn; ++x) {
        place_card_on(g.get(), m.grid.at(x, kHandRow), x, kHandRow);
        cells_x[count] = x;
        cells_y[count++] = kHandRow;
    }
    if (m.dimUnplayables) {
        for (int32_t i = 0; i < count; ++i) {
            const int32_t code = m.grid.at(cells_x[i], cells_y[i]);
            if (code != kEmpty && !playable(code))
                place_card_on(g.get(), code + kDimmed, cells_x[i], cells_y[i]);
        }
    }
    if (m.gameOver)
        draw_whole(g.get(), kVictoryBanner, 13, 212);

    // The canvas covers the whole window: the board is copied onto it.
    Ref screen = Ref::adopt(canvasGraphicsGetter(board_canvas(), 0));
    RuntimeGraphicsDrawPicture(screen.get(), w.boardPicture.get(), 0, 0, kNaturalSize, kNaturalSize,
                               0, 0, kNaturalSize, kNaturalSize);
}

} // namespace game
