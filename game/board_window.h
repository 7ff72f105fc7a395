// The main window Wmain and its canvas CVmain: the board drawn from the
// game state, the mouse press, drag and drop, the highlight displays, and
// the animation routines the rules call through the presenter.
#pragma once

#include "game/object_ref.h"
#include "game/runtime_entries.h"

namespace game {

// Field layout of a Wmain instance, after the object header and the
// runtime's state pointer. The manifest's instance size of Wmain must equal
// sizeof(MainWindow) (kMainWindowSize).
struct MainWindow {
    Object header;
    void* runtime_state;

    int32_t dragLeft;
    int32_t dragTop;
    ObjectField boardPicture;
    int32_t dragFromX;
    int32_t dragFromY;
    bool dragging;
    ObjectField dragPicture;
    int32_t canvasWidth;
    int32_t canvasHeight;
    int32_t lastDragLeft;
    int32_t lastDragTop;
};

constexpr int32_t kMainWindowSize = 64;
static_assert(sizeof(MainWindow) == kMainWindowSize, "keep the manifest's size in step");

// The one Wmain, created (hidden) from its description on first use; the
// runtime clears the reference when the window closes. Drawing never
// creates it: once the window is closed (while quitting) nothing is drawn.
Object* main_window();
bool main_window_exists();
// The window's fields; only while it exists.
MainWindow& board();
// The board's canvas, borrowed from the window; nil without the window.
Object* board_canvas();

// ---- Drawing cells (into boardPicture, or onto the canvas with drawDirect) --

void placeCard(int32_t code, int32_t x, int32_t y);
void placeCardBack(int32_t px, int32_t py);
void placeEmpty(int32_t px, int32_t py, int32_t x, int32_t y);

// Builds the whole board in boardPicture from the state and copies it to
// the screen in one call.
void redraw();

// Cell column and row under a canvas pixel.
int32_t whereInGridX(int32_t px);
int32_t whereInGridY(int32_t py);

// ---- Timing and animations -------------------------------------------------

void animationDelay(int32_t units);
void flashOrphans();
void fanfare();

// The highlight displays of a held press: each runs until the mouse button
// is up and leaves the board as it was.
void showLegalMoves(int32_t card);
void showSameRank(int32_t card);
void showSameSuit(int32_t card);
// Runs the display of the modifier key held now (Shift first, then Alt,
// then Ctrl); false when none is held.
bool show_highlight_for_held_keys(int32_t card);

// ---- The runtime's input state ---------------------------------------------

bool mouse_button_down();
bool key_down(int32_t virtual_key);
// Waits, running the background task, until the mouse button is up.
void wait_for_mouse_up();

// ---- Project items ---------------------------------------------------------

// A picture or sound project item, borrowed (items live for the process).
Object* project_item(int32_t number);

constexpr int32_t kCardBack1 = 4;
constexpr int32_t kCardBackCount = 22;
constexpr int32_t kCardFaces = 26;
constexpr int32_t kBoardBackdrop = 28;
constexpr int32_t kVictoryBanner = 29;
constexpr int32_t kLegalMoveMark = 32;
constexpr int32_t kCardFacesDimmed = 33;
constexpr int32_t kEmptyGridSpace = 39;
constexpr int32_t kEmptySideSpace = 40;

// The size argument RuntimeGraphicsDrawPicture takes as "the picture's own".
constexpr int32_t kNaturalSize = -10000;

} // namespace game
