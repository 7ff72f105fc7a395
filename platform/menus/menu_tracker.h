// Internal: the one menu session that can be open at a time. It holds the
// mouse capture and the keyboard focus on its input window (the bar, or the
// first pop-up of a menu opened at a point) and routes everything from
// there: the mouse by screen position over the open pop-ups and the bar's
// titles, the keys to the innermost menu.
#pragma once

#include "platform/menus/menu_look.h"

namespace platform::menus {

struct OpenMenu {
    MenuId menu = 0;
    WindowId window = 0;
    PopupLayout layout;
    int32_t hot = -1;
};

struct Tracker {
    bool active = false;
    WindowId owner = 0; // top-level window the session works for
    MenuId bar = 0;     // 0 for a pop-up menu at a point
    WindowId bar_window = 0;
    int32_t bar_hot = -1;
    std::vector<OpenMenu> stack; // outermost first
    WindowId input = 0;
    WindowId saved_focus = 0;
    bool popup_mode = false;
    uint32_t result = 0;
};

Tracker& tracker();

// Starts a session for a bar (keyboard: the first title is hot, no menu open).
bool begin_bar(WindowId owner, int32_t title, bool open, bool keyboard);
// Ends the session, closing every pop-up.
void end_session();
// Input of the session's windows (points in `from`'s client coordinates).
void session_mouse(WindowId from, uint32_t kind, Point client);
bool session_key(uint32_t vk);
// Draws an open pop-up window.
void paint_open_menu(WindowId window);
// The procedure of pop-up menu windows.
int32_t popup_proc(const Message& m);

} // namespace platform::menus
