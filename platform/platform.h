// Quillmoor's stand-in for the operating-system services the runtime calls:
// windows with procedures and a message queue, painting, timers, input state,
// cursors, screens, message boxes, the beep, shell "open", dynamic
// libraries, the sound device and MIDI. The runtime includes only this file.
//
// The backend (`sdl` or `headless`) is chosen by initialize() from the
// environment variable QUILLMOOR_PLATFORM; platform/README.md lists the
// variables. Everything runs on one thread.
#pragma once

#include "platform/draw/draw.h"
#include "platform/draw/geometry.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Chooses and starts the backend. false + reason (for example `sdl` without
// a display); the caller then says so and exits non-zero.
bool initialize(std::string& error);
void shutdown();
bool is_initialized();
// "sdl" or "headless" once initialized.
std::string_view backend_name();

// ---- Messages --------------------------------------------------------------

using WindowId = uint32_t; // 0 = none

// Message kinds. Mouse positions are in the receiving window's client
// coordinates (Message::x, y); `wparam` carries the modifier bits below.
namespace msg {
constexpr uint32_t none = 0;
constexpr uint32_t quit = 1;    // wparam = exit code, lparam = the signal of a termination request
constexpr uint32_t create = 2;  // sent once after creation
constexpr uint32_t destroy = 3; // sent before the window goes
constexpr uint32_t paint = 4;   // call begin_paint/end_paint
constexpr uint32_t erase_background = 5; // wparam = DcId of the paint context; return 1 when erased
constexpr uint32_t close_request = 6;    // the user asks to close; default: destroy_window
constexpr uint32_t activate = 7;         // wparam 1 active, 0 inactive; lparam = the other window
constexpr uint32_t move =
    8; // x, y = new client origin (screen for top-level, parent client for children)
constexpr uint32_t size = 9;        // x, y = new client width, height
constexpr uint32_t show = 10;       // wparam 1 shown, 0 hidden
constexpr uint32_t set_focus = 11;  // lparam = window that lost it
constexpr uint32_t kill_focus = 12; // lparam = window that gets it
constexpr uint32_t enable = 13;     // wparam 1 enabled, 0 disabled
constexpr uint32_t capture_lost = 14;

constexpr uint32_t mouse_move = 20;
constexpr uint32_t left_down = 21;
constexpr uint32_t left_up = 22;
constexpr uint32_t left_double = 23; // second press of a double click (instead of left_down)
constexpr uint32_t right_down = 24;
constexpr uint32_t right_up = 25;
constexpr uint32_t right_double = 26;
constexpr uint32_t middle_down = 27;
constexpr uint32_t middle_up = 28;
constexpr uint32_t middle_double = 29;
constexpr uint32_t wheel = 30;      // lparam = delta, 120 per notch, positive away from the user
constexpr uint32_t set_cursor = 31; // sent before moves; return 1 when the procedure set a cursor
constexpr uint32_t mouse_activate = 32; // sent to a top-level window clicked while inactive;
                                        // return mouse_activate_refuse to discard the click
constexpr uint32_t mouse_leave = 33;

constexpr uint32_t key_down = 40; // wparam = virtual key (key:: below), lparam = repeat count,
                                  // x = modifier bits (mod::) when the key went down or up
constexpr uint32_t key_up = 41;
constexpr uint32_t char_input = 42; // wparam = Unicode code point of typed text

constexpr uint32_t command = 50;        // menu choice or control notification: wparam = id,
                                        // lparam = notification code, x = source window (control)
constexpr uint32_t timer = 51;          // wparam = timer id
constexpr uint32_t display_change = 52; // screens changed
constexpr uint32_t app_activate = 53;   // wparam 1 the application became active, 0 inactive
constexpr uint32_t scroll =
    54; // scroll bar notification: wparam = code, lparam = position, x = source
constexpr uint32_t control_color = 55; // a control asks its parent for colours; see controls
constexpr uint32_t init_menu = 56;     // the user opens a menu of this window (wparam = menu):
                                       // bring its items' states up to date now

constexpr uint32_t user = 1000; // first kind free for the runtime and the controls
} // namespace msg

constexpr int32_t mouse_activate_refuse = 4;

// Modifier and button bits of mouse messages (Message::wparam) and of
// modifier_state().
namespace mod {
constexpr uint32_t left_button = 0x0001;
constexpr uint32_t right_button = 0x0002;
constexpr uint32_t shift = 0x0004;
constexpr uint32_t control = 0x0008;
constexpr uint32_t middle_button = 0x0010;
constexpr uint32_t alt = 0x0020;
constexpr uint32_t super = 0x0040; // the "Windows" key
} // namespace mod

struct Message {
    WindowId window = 0;
    uint32_t kind = msg::none;
    uint32_t wparam = 0;
    int32_t lparam = 0;
    uint32_t time_ms = 0;
    int32_t x = 0; // mouse position / size / move, see the kinds above
    int32_t y = 0;
};

// Takes one message without waiting: posted messages first, then input,
// then paint and timer messages that are due. false when there is none.
bool peek_message(Message& out);
// Blocks until a message arrives; an idle program uses no CPU. Returns a
// quit message once post_quit_message was called (and again on later calls).
Message wait_message();
// Calls the procedure of the message's window; 0 for a destroyed window.
int32_t dispatch_message(const Message& m);
// Calls the procedure at once (nested), returns its result.
int32_t send_message(WindowId window, uint32_t kind, uint32_t wparam = 0, int32_t lparam = 0,
                     int32_t x = 0, int32_t y = 0);
// Queues a message for the window (0: a thread message). false for a
// destroyed window.
bool post_message(WindowId window, uint32_t kind, uint32_t wparam = 0, int32_t lparam = 0,
                  int32_t x = 0, int32_t y = 0);
void post_quit_message(int code);
bool quit_posted();

// Termination requests: initialize() takes over SIGTERM, SIGINT and SIGHUP.
// Such a signal does not end the process; at the next peek, wait or clock
// read it posts the quit message, whose lparam is then the signal, and it
// ends a wait at once. From then on every message loop ends as on a quit,
// and message boxes answer at once with their default button, so that the
// program can go through its own quit path without a user. A second Ctrl+C
// while that runs ends the process at once.
// The signal that asked the program to end, 0 while none did.
int termination_signal();

// Monotonic milliseconds since initialize(); the virtual clock on headless.
uint32_t tick_count_ms();

// A millisecond count to seed random numbers from, read without moving any
// clock: the virtual clock on headless, so that every run of a program with
// the same script draws the same numbers; otherwise the system's monotonic
// clock (time since boot), which differs from run to run.
uint32_t random_seed_ms();

// Presents what was drawn outside painting (for example from an animation
// loop that takes no messages). peek/wait do this on their own.
void present_pending();

// ---- Windows ---------------------------------------------------------------

using WindowProc = std::function<int32_t(const Message&)>;

namespace style {
constexpr uint32_t visible = 0x0001;
constexpr uint32_t disabled = 0x0002;
constexpr uint32_t caption = 0x0004;   // title bar (top-level)
constexpr uint32_t resizable = 0x0008; // sizing border (top-level)
constexpr uint32_t popup = 0x0010;     // no decoration, never activated (menus, tips)
constexpr uint32_t topmost = 0x0020;
constexpr uint32_t no_activate = 0x0040; // clicks do not activate it
constexpr uint32_t modal_frame = 0x0080; // a dialog frame
constexpr uint32_t no_erase = 0x0100;    // paint cycle sends no erase_background
constexpr uint32_t focusable = 0x0200;   // a child that takes the keyboard focus on click
constexpr uint32_t frame_child =
    0x0400; // a child placed in the frame band above the client area (menu bar)
} // namespace style

struct WindowSpec {
    WindowId parent = 0; // non-zero: a child window inside the parent's client area
    WindowId owner = 0;  // top-level only: stays above its owner (modal dialogs)
    Rect rect; // top-level: client area in screen coordinates; child: in the parent's client area
    std::string title;
    uint32_t styles = style::visible;
    Color background = rgb(255, 255, 255); // used by the default erase
    WindowProc proc;                       // empty: default_window_proc only
    uint32_t id = 0;                       // control id, reported in notifications
};

// Creates a window and sends it `create`. 0 + reason for a bad parent or
// owner, or a size that is negative or above max_bitmap_side.
WindowId create_window(const WindowSpec& spec, std::string& error);
// Sends `destroy` to the children (deepest first) and the window, then frees
// it. Its handle stays invalid: every later use is refused.
bool destroy_window(WindowId window);
bool is_window(WindowId window);
// The default handling of a message: close_request destroys the window,
// erase_background fills with the window's background, set_cursor sets the
// arrow, everything else does nothing and gives 0.
int32_t default_window_proc(const Message& m);

bool show_window(WindowId window, bool shown);
bool is_visible(WindowId window); // shown, and so are all its parents
bool enable_window(WindowId window, bool enabled);
bool is_enabled(WindowId window);
// Moves and sizes: top-level rectangles are client areas in screen
// coordinates, children's are in the parent's client area.
bool set_window_rect(WindowId window, const Rect& r);
Rect window_rect(WindowId window);
Rect client_rect(WindowId window); // (0, 0, width, height)
bool set_window_title(WindowId window, std::string_view title);
std::string window_title(WindowId window);
bool set_window_background(WindowId window, Color c);
WindowId parent_window(WindowId window);
WindowId owner_window(WindowId window);
WindowId top_level_of(WindowId window);
uint32_t window_id(WindowId window);
uint32_t window_styles(WindowId window);
// Children front to back (topmost first) / top-level windows front to back.
std::vector<WindowId> child_windows(WindowId parent);
std::vector<WindowId> top_level_windows();

// Z-order: to the front of its siblings (top-level: also activates it unless
// it is a popup), or to the back.
bool bring_to_front(WindowId window);
bool send_to_back(WindowId window);

// Reserves `height` pixels above the client area of a top-level window for a
// menu bar (frame_child windows live there). The client area keeps its size.
bool set_frame_band(WindowId window, int32_t height);
int32_t frame_band(WindowId window);

bool set_active_window(WindowId window);
WindowId active_window();
bool set_focus(WindowId window); // 0 removes it
WindowId focus_window();
bool set_capture(WindowId window);
bool release_capture();
WindowId capture_window();

// Coordinates between a window's client area and the screen.
Point client_to_screen(WindowId window, Point p);
Point screen_to_client(WindowId window, Point p);
// The deepest visible, enabled-or-not window at a screen point (0: none).
WindowId window_at(Point screen);

// Invalidation: the area joins the window's invalid region (and its
// children's); a paint message comes when the queue has nothing else.
bool invalidate(WindowId window, const Rect* client_rect = nullptr);
bool validate(WindowId window, const Rect* client_rect = nullptr);
// Paints the window and its children now if anything is invalid.
bool update_window(WindowId window);

struct PaintInfo {
    DcId dc = 0;
    Rect bounds; // bounds of the area to paint, client coordinates
    bool erased = false;
};
// In a `paint` handler: a context clipped to the invalid area, which
// becomes valid. Sends erase_background unless the window has no_erase.
bool begin_paint(WindowId window, PaintInfo& out);
bool end_paint(WindowId window, const PaintInfo& info);

// ---- Timers ----------------------------------------------------------------

// A timer message every `period_ms` (at least 1) from the queue, when the
// queue has nothing else. Setting an existing id restarts it.
bool set_timer(WindowId window, uint32_t timer_id, uint32_t period_ms);
bool kill_timer(WindowId window, uint32_t timer_id);

// ---- Input state -----------------------------------------------------------

// Virtual key codes of key messages and async_key_down: letters and digits
// are their upper-case ASCII codes; the rest below.
namespace key {
constexpr uint32_t backspace = 0x08, tab = 0x09, clear = 0x0C, enter = 0x0D;
constexpr uint32_t shift = 0x10, control = 0x11, alt = 0x12, pause = 0x13, caps_lock = 0x14;
constexpr uint32_t escape = 0x1B, space = 0x20, page_up = 0x21, page_down = 0x22, end = 0x23;
constexpr uint32_t home = 0x24, left = 0x25, up = 0x26, right = 0x27, down = 0x28;
constexpr uint32_t print_screen = 0x2C, insert = 0x2D, del = 0x2E, help = 0x2F;
constexpr uint32_t left_super = 0x5B, right_super = 0x5C, menu = 0x5D;
constexpr uint32_t numpad0 = 0x60; // .. numpad9 = 0x69
constexpr uint32_t multiply = 0x6A, add = 0x6B, subtract = 0x6D, decimal = 0x6E, divide = 0x6F;
constexpr uint32_t f1 = 0x70; // .. f24 = 0x87
constexpr uint32_t num_lock = 0x90, scroll_lock = 0x91;
constexpr uint32_t left_shift = 0xA0, right_shift = 0xA1, left_control = 0xA2, right_control = 0xA3;
constexpr uint32_t left_alt = 0xA4, right_alt = 0xA5;
constexpr uint32_t semicolon = 0xBA, equals = 0xBB, comma = 0xBC, minus = 0xBD, period = 0xBE;
constexpr uint32_t slash = 0xBF, backquote = 0xC0, left_bracket = 0xDB, backslash = 0xDC;
constexpr uint32_t right_bracket = 0xDD, quote = 0xDE;
constexpr uint32_t mouse_left = 0x01, mouse_right = 0x02, mouse_middle = 0x04;
} // namespace key

// The key (or mouse button via key::mouse_*) is down now. The generic
// shift/control/alt codes report either side.
bool async_key_down(uint32_t virtual_key);
uint32_t modifier_state(); // mod:: bits of the keys and buttons down now
Point cursor_pos();        // screen coordinates
bool set_cursor_pos(Point screen);

// ---- Cursors ---------------------------------------------------------------

using CursorId = uint32_t; // 0 = none
enum class SystemCursor { arrow, ibeam, wait, cross, hand, size_all, size_ns, size_we, no };
CursorId system_cursor(SystemCursor shape);
// A 32 x 32 cursor: `image` is a 32 x 32 bitmap of any depth, `mask` a
// 32 x 32 bitmap whose black (0) pixels are opaque. 0 + reason otherwise.
CursorId create_cursor(BitmapId image, BitmapId mask, Point hot_spot, std::string& error);
bool destroy_cursor(CursorId cursor); // system cursors are never destroyed
bool set_cursor(CursorId cursor);     // 0 hides the cursor
CursorId current_cursor();

// ---- Screens ---------------------------------------------------------------

struct ScreenInfo {
    Rect bounds;    // in screen coordinates
    Rect work_area; // bounds less panels
    int32_t depth = 32;
    int32_t scale = 1; // integer scale the sdl backend shows windows at
};
int screen_count();
bool screen_info(int index, ScreenInfo& out);

// ---- Message boxes, beep, shell, libraries -----------------------------------

enum class MessageBoxStyle { information_ok, error_ok_cancel /* Cancel is the default */ };
enum class MessageBoxResult { ok, cancel };
// Shows a modal box owned by `owner` (0: none) and returns the button. The
// owner is disabled meanwhile; messages of other windows keep flowing.
MessageBoxResult message_box(WindowId owner, std::string_view text, std::string_view caption,
                             MessageBoxStyle style);
void beep();
// Opens a document or web address with xdg-open, started without a shell.
// false + reason when it cannot be started.
bool shell_open(std::string_view target, std::string& error);

void* open_library(const char* file_name); // dlopen; nullptr on failure
void* library_symbol(void* library, const char* name);
bool close_library(void* library);
std::string library_error(); // the reason of the last failure

// ---- Sound -----------------------------------------------------------------

// The mixer plays 8-bit unsigned mono 22,050 Hz buffers (128 is silence).
constexpr int sound_rate = 22050;
using SoundId = uint32_t; // 0 = none

// Opens the device on first use. false + reason when there is none; then
// every sound call below is refused quietly.
bool sound_device_open(std::string& error);
bool sound_device_available();
void sound_device_close();
// A buffer holding a copy of the samples. 0 + reason without a device or
// for an empty or absurd (> 64 MiB) buffer.
SoundId sound_create(const uint8_t* samples, size_t count, std::string& error);
bool sound_destroy(SoundId sound);
// Starts the buffer; a playing buffer is not restarted, only its looping
// changes. A finished one-shot buffer starts again from the beginning.
bool sound_play(SoundId sound, bool loop);
bool sound_stop(SoundId sound); // keeps the position
bool sound_is_playing(SoundId sound);

// ---- MIDI ------------------------------------------------------------------

// Opens the first ALSA sequencer output port (the recording port on
// headless). false + reason when there is none.
bool midi_open(std::string& error);
bool midi_is_open();
// One short message: status in the low byte, then data 1, then data 2.
bool midi_short_message(uint32_t message);
void midi_close();

} // namespace platform

// Test seams of the headless backend (they do nothing on sdl).
namespace platform::headless {
// The next message box answers with this (before script answers).
void queue_message_box_answer(MessageBoxResult answer);
// "caption|text" of each box shown since the last call.
std::vector<std::string> take_message_box_log();
// Script "menu" commands call this with the top-level window and the menu
// path ("File/Quit"); it returns false when there is no such item. The
// menus module installs it.
using MenuChooser = std::function<bool(WindowId window, std::string_view path)>;
void set_menu_chooser(MenuChooser chooser);
// Everything the recording sound device mixed so far (8-bit mono samples at
// sound_rate, one per virtual 1/22050 s), and its event log ("play 3 loop").
std::vector<uint8_t> take_recorded_sound();
std::vector<std::string> take_sound_log();
// Short messages sent to the recording MIDI port.
std::vector<uint32_t> take_midi_log();
// Writes a PNG of the window (its top-level surface part). false + reason.
bool snapshot(WindowId window, const std::string& path, std::string& error);
// Advances the virtual clock (tests).
void advance_clock(uint32_t ms);
} // namespace platform::headless
