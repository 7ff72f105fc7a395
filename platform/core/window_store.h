// Internal: the window tree, the message queue and the state the core files
// share. Everything here runs on the one user-interface thread.
#pragma once

#include "platform/backend.h"
#include "platform/platform.h"

#include <deque>
#include <memory>
#include <vector>

namespace platform::core {

struct Window {
    WindowId handle = 0;
    WindowId parent = 0;
    WindowId owner = 0;
    Rect rect; // top-level: client area in screen coordinates; child: in the parent's client area
    std::string title;
    uint32_t styles = 0;
    uint32_t id = 0;
    Color background = 0xFFFFFF;
    // Shared so that a call in progress keeps the procedure (and what it
    // captured) alive when the procedure destroys its own window.
    std::shared_ptr<WindowProc> proc;
    bool shown = false;
    bool enabled = true;
    bool destroying = false;
    std::vector<WindowId> children; // back to front: the last one is on top
    Region invalid;                 // client coordinates
    bool erase_pending = false;
    bool painting = false;
    int32_t band = 0;     // top-level: frame band height above the client area
    BitmapId surface = 0; // top-level: the frame's pixels
    Rect dirty;           // top-level: changed part of the surface not yet presented
    bool native = false;  // top-level: the backend has a native window
};

struct Timer {
    WindowId window = 0;
    uint32_t id = 0;
    uint32_t period = 1;
    uint32_t due = 0;
};

struct State {
    const backend::Backend* backend = nullptr;
    bool initialized = false;
    std::deque<Message> queue;
    bool quit_posted = false;
    int quit_code = 0;
    int termination_signal = 0;       // the signal whose request posted the quit message
    std::vector<WindowId> top_levels; // front to back
    std::vector<Timer> timers;
    WindowId active = 0;
    WindowId focus = 0;
    WindowId capture = 0;
    WindowId mouse_window = 0; // window that last got a mouse move (for mouse_leave)
    uint32_t geometry_version = 1;
    Point cursor; // screen coordinates
    uint8_t keys[256] = {};
    CursorId cursor_shape = 0;
    bool cursor_visible = true;
    // double clicks
    WindowId last_click_window = 0;
    int last_click_button = -1;
    uint32_t last_click_time = 0;
    Point last_click_pos;
    bool app_active = false;
    uint64_t messages_taken = 0;
    uint32_t last_present_ms = 0;
};

State& state();
Window* find_window(WindowId id);
const backend::Backend& ops();

// Window-tree helpers.
Window* top_level(Window* w);
// The client origin of `w` in its top-level surface (frame coordinates).
Point frame_origin(const Window* w);
// Visible part of the client area in frame coordinates: clipped by the
// parents, the siblings above it and (unless `include_children`) its children.
Region visible_region(const Window* w, bool include_children = false);
bool is_shown_chain(const Window* w);
// Deepest shown child under a client point of `w` (or `w` itself).
Window* child_at(Window* w, Point client);

// Painting helpers.
void invalidate_client(Window* w, const Region& client, bool erase);
// The next window that has something to paint, top-level by top-level,
// parents before children.
Window* next_to_paint();
void mark_dirty(WindowId window, const Rect& frame_rect);
void present_window(Window* top);
void create_surface(Window* top);

// Queue helpers.
void push_message(const Message& m);
uint32_t now();
// Timer message due now, if any.
bool take_due_timer(Message& out);
void drop_window_timers(WindowId window);

// Input helpers (input.cpp).
void forget_window_in_input(WindowId window);
void apply_cursor();
void install_draw_hooks();

} // namespace platform::core
