// Drives the loaded game image on the headless platform: passes of the
// runtime's loop, mouse and keys at canvas coordinates, the windows' state
// and the pixels of the board canvas and of boardPicture. The runtime's own
// headers declare the entries with the runtime's types, so only
// board_driver.cpp includes them; objects are opaque here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace boardtest {

using Handle = void*; // a runtime object

// One pass of the main loop (messages, mouse tracking, periodic tasks),
// `times` times.
void pass(int times = 1);
// Moves the virtual clock on, then passes until the timers that fell due
// have run.
void advance(uint32_t ms);

// Mouse and keys on the window `window`, at its client coordinates.
void mouse_down(Handle window, int32_t x, int32_t y);
void mouse_up(Handle window, int32_t x, int32_t y);
void mouse_move(Handle window, int32_t x, int32_t y);
void key(uint32_t virtual_key, bool down);
void type_key(Handle window, uint32_t virtual_key);

// While the game busy-waits inside an event (holding a display, waiting for
// the button), `during` runs once from the loop's background task; then the
// button comes up at (x, y).
void release_while_busy(Handle window, int32_t x, int32_t y, std::function<void()> during);

// The button goes down at (x, y) from the background task of a busy event,
// after it has run `after_tasks` times; it stays down.
void press_while_busy(Handle window, int32_t x, int32_t y, int32_t after_tasks);

// A press whose event may busy-wait for the release (a deal, a modifier
// display): once the loop's background task has run `after_tasks` times
// (inside the busy event, or over later passes), the button comes up at
// (x, y). disarm_release() cancels it when the test releases the button
// itself.
void release_if_busy(Handle window, int32_t x, int32_t y, int32_t after_tasks);
void disarm_release();

// From now until stop_watching(), `each` runs on every background task,
// inside busy events too.
void watch(std::function<void()> each);
void stop_watching();

// "caption|text" of each message box shown since the last call.
std::vector<std::string> take_message_boxes();

// The platform's clock (virtual on headless).
uint32_t clock_ms();

bool visible(Handle window);
bool open(Handle window);
// The top-level window in front (the one the runtime treats as active).
Handle front_window();

// Pixels: the board canvas as shown, and boardPicture.
uint32_t canvas_pixel(Handle canvas, int32_t x, int32_t y);
uint32_t picture_pixel(Handle picture, int32_t x, int32_t y);
// Whole images, row by row: the canvas as shown and boardPicture.
std::vector<uint32_t> canvas_pixels(Handle canvas);
std::vector<uint32_t> picture_pixels(Handle picture);
// The mouse is captured (a press started a drag).
bool captured();
// Invalidates the whole window and paints it now.
void repaint(Handle window);
// Installs the runtime's modules (for programs without the test environment).
void install_modules();

// The EnableMenuItems cycle, and the state it leaves in a named item.
void update_menus();
bool menu_enabled(const std::string& name);
bool menu_checked(const std::string& name);
// Ctrl and a letter, as a menu shortcut.
void shortcut(Handle window, uint32_t letter);
bool snapshot(Handle window, const std::string& path, std::string& error);

} // namespace boardtest
