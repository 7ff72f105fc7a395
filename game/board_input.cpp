// The events of Wmain and CVmain: opening, painting, closing, and the
// mouse press, drag and release on the board.
#include "game/board_window.h"
#include "game/cards.h"
#include "game/main_routines.h"
#include "game/preferences.h"
#include "game/rules.h"
#include "game/sounds.h"

using game::board;
using game::MainRoutines;
using game::MainWindow;
using game::Object;
using game::Ref;

namespace {

MainRoutines& m() {
    return game::main_routines();
}

// Copies a rectangle of boardPicture to the same place on the canvas,
// clipped to the picture, so strips at the board's edges are restored too.
void restore_from_board(Object* g, int32_t left, int32_t top, int32_t width, int32_t height) {
    const MainWindow& w = board();
    // Left -39 with width 117 becomes left 0 and width 78, keeping the right edge; a rectangle
    // wholly off the canvas ends with no width or height and draws nothing.
    if (left < 0)
        width += left, left = 0;
    if (top < 0)
        height += top, top = 0;
    if (left + width > w.canvasWidth)
        width = w.canvasWidth - left;
    if (top + height > w.canvasHeight)
        height = w.canvasHeight - top;
    if (width <= 0 || height <= 0)
        return;
    RuntimeGraphicsDrawPicture(g, w.boardPicture.get(), left, top, width, height, left, top, width,
                               height);
}

void draw_dragged_card(Object* g) {
    const MainWindow& w = board();
    RuntimeGraphicsDrawPicture(g, w.dragPicture.get(), w.dragLeft, w.dragTop, m().cardWidth,
                               m().cardHeight, 0, 0, m().cardWidth, m().cardHeight);
}

int32_t magnitude(int32_t v) {
    return v < 0 ? -v : v;
}

} // namespace

extern "C" {

void Wmain_Open(Object* self) {
    Ref screen = Ref::adopt(getScreen(0));
    const int32_t screen_width = screenWidthGetter(screen.get(), 0);
    // Position 0 becomes half of the screen width less position 2, so 1024 and 700 give 162.
    windowPosSetter(self, 0, (screen_width - windowPosGetter(self, 2)) / 2);
}

void Wmain_Paint(Object*, Object*) {
    game::redraw();
}

void Wmain_Close(Object*) {
    game::save_preferences_at_quit();
    ApplicationQuit();
}

void Wmain_Destructor(Object* self, void*) {
    MainWindow& w = *reinterpret_cast<MainWindow*>(self);
    w.boardPicture.clear();
    w.dragPicture.clear();
}

void CVmain_Open(Object* self) {
    MainWindow& w = board();
    MainRoutines& mr = m();
    w.canvasWidth = ctlPosGetter(self, 2);
    w.canvasHeight = ctlPosGetter(self, 3);
    Ref screen = Ref::adopt(getScreen(0));
    const int32_t depth = screenDepthGetter(screen.get(), 0);
    // Both pictures take the screen's depth: one card's size for dragging, the whole canvas for
    // the board.
    w.dragPicture.set(Ref::adopt(newPicture(mr.cardWidth, mr.cardHeight, depth)).get());
    w.boardPicture.set(Ref::adopt(newPicture(w.canvasWidth, w.canvasHeight, depth)).get());
    mr.cardBackPicture.set(game::project_item(game::kCardBack1));
    // Slot i takes item kCardBack1 + i - 1, so slots 1 .. 22 get items 4 .. 25.
    for (int32_t i = 1; i <= game::kCardBackCount; ++i)
        mr.cardBackPictures.set(i, game::project_item(game::kCardBack1 + i - 1));
}

// The canvas lies over the whole window: it shows the board as last drawn.
void CVmain_Paint(Object*, Object* g) {
    const MainWindow& w = board();
    RuntimeGraphicsDrawPicture(g, w.boardPicture.get(), 0, 0, game::kNaturalSize,
                               game::kNaturalSize, 0, 0, game::kNaturalSize, game::kNaturalSize);
}

bool CVmain_MouseDown(Object*, int32_t x, int32_t y) {
    MainWindow& w = board();
    MainRoutines& mr = m();
    // Cleared on every press, so the next drag event takes CVmain_MouseDrag's first-drag branch.
    w.dragging = false;
    if (mr.gameOver)
        return false;
    // With 39 x 55 cards and gap 1, x 85 and y 120 give column 1 + 85 / 40 = 3 and row 1 + 120 /
    // 56 = 3.
    const int32_t column = 1 + x / (mr.cardWidth + mr.cardGap);
    const int32_t row = 1 + y / (mr.cardHeight + mr.cardGap);
    // Stored before the range test, so CVmain_MouseUp reads the cell of the latest press.
    w.dragFromX = column;
    w.dragFromY = row;
    // Division truncates toward zero, so a small negative x or y would still give 1; the sign test
    // keeps those out.
    if (x < 0 || y < 0 || column == game::kSpareColumn || column > game::kBoardColumns || row < 1 ||
        row > game::kBoardRows)
        return false;
    switch (game::press_cell(column, row)) {
    case game::PressOutcome::ignore:
        return false;
    case game::PressOutcome::deal:
        game::wait_for_mouse_up();
        game::deal();
        return false;
    case game::PressOutcome::pick_up:
        break;
    }
    const int32_t card = mr.grid.at(column, row);
    // drawDirect is true only while a highlight display may run; back at false, placeCard empties
    // the cell in boardPicture alone, and the canvas shows the card until the first drag restores
    // that area.
    mr.drawDirect = true;
    if (game::show_highlight_for_held_keys(card))
        return false;

    mr.drawDirect = false;
    // The press uses offsets 19 and 22, while drag events use 19 and 27, which CVmain_MouseUp adds
    // back.
    w.dragLeft = x - 19;
    w.dragTop = y - 22;
    Ref g = Ref::adopt(pictureGraphicsGetter(w.dragPicture.get(), 0));
    // Faces lie 13 to a row, one row per suit: card 28 is copied from x 1 * 39 = 39, y 2 * 55 =
    // 110.
    RuntimeGraphicsDrawPicture(g.get(), game::project_item(game::kCardFaces), 0, 0, mr.cardWidth,
                               mr.cardHeight, ((card - 1) % 13) * mr.cardWidth,
                               ((card - 1) / 13) * mr.cardHeight, mr.cardWidth, mr.cardHeight);
    game::placeCard(game::kEmpty, column, row);
    // The pointer itself, not the card corner: the first drag restores a 3 x 3 card area around
    // it, which covers the picked-up cell.
    w.lastDragLeft = x;
    w.lastDragTop = y;
    return true;
}

void CVmain_MouseDrag(Object* self, int32_t x, int32_t y) {
    if (!game::mouse_button_down())
        return;
    MainWindow& w = board();
    const int32_t cw = m().cardWidth, ch = m().cardHeight;
    w.dragLeft = x - 19;
    w.dragTop = y - 27;
    const int32_t dx = w.dragLeft - w.lastDragLeft, dy = w.dragTop - w.lastDragTop;
    if (dx == 0 && dy == 0 && w.dragging)
        return;
    Ref g = Ref::adopt(canvasGraphicsGetter(self, 0));
    if (!w.dragging) {
        // On the first drag the restore erases the card from its cell on the canvas, and the
        // handler waits for the deal sound to finish before returning.
        restore_from_board(g.get(), w.lastDragLeft - cw, w.lastDragTop - ch, 3 * cw, 3 * ch);
        draw_dragged_card(g.get());
        w.dragging = true;
        w.lastDragLeft = w.dragLeft;
        w.lastDragTop = w.dragTop;
        game::play_if_sound_on(game::kSndDeal);
        game::wait_for_sound(game::kSndDeal);
        return;
    }
    // Only the two strips the move uncovered come back from boardPicture.
    restore_from_board(g.get(), dx < 1 ? w.lastDragLeft + cw + dx : w.lastDragLeft, w.lastDragTop,
                       magnitude(dx), ch);
    // With cw 39, dx 5 and dy -3, the first strip spans x last .. last + 5 at full height, and
    // this one starts at x last + 5, 34 wide, at y last + 52, 3 high; a move of cw or more is
    // covered by the first strip alone.
    if (magnitude(dx) < cw)
        restore_from_board(g.get(), dx < 0 ? w.lastDragLeft : w.lastDragLeft + dx,
                           dy < 1 ? w.lastDragTop + ch + dy : w.lastDragTop, cw - magnitude(dx),
                           magnitude(dy));
    draw_dragged_card(g.get());
    w.lastDragLeft = w.dragLeft;
    w.lastDragTop = w.dragTop;
}

void CVmain_MouseUp(Object*, int32_t, int32_t) {
    MainWindow& w = board();
    w.dragging = false;
    // Adding 19 and 27 back makes the drop cell the one under the pointer; the origin cell is the
    // one recorded at the press.
    game::play_card(w.dragFromX, w.dragFromY, game::whereInGridX(w.dragLeft + 19),
                    game::whereInGridY(w.dragTop + 27));
}
}
