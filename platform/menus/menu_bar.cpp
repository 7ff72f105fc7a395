// Menu bars attached to windows, the bar window in the band above the client
// area, pop-up menus at a point, choosing by path and the keyboard entry.
#include "platform/menus/menu_tracker.h"

#include <cctype>
#include <map>

namespace platform::menus {

namespace {

// A function-local static map from each owner window to its bar attachment. An entry is erased on
// detach and when its bar window is destroyed.
std::map<WindowId, BarAttachment>& bars() {
    static std::map<WindowId, BarAttachment> b;
    return b;
}

// The bar window spans any width the window may take; drawing is clipped
// to the frame, so it never needs resizing.
constexpr int32_t bar_window_width = 8192;

// Set by an Alt key-down and cleared by any other key-down, so an Alt release acts only after a
// lone Alt tap.
bool alt_tap_pending = false;

// The window procedure of each bar window, bound to its owner by the lambda in attach_menu_bar.
// ours is true only while the running menu session is on this very bar. Otherwise, clicks are
// hit-tested against the bar titles to start a session.
int32_t bar_proc(WindowId owner, const Message& m) {
    Tracker& t = tracker();
    const bool ours = t.active && t.bar_window == m.window;
    switch (m.kind) {
    case msg::paint: {
        PaintInfo info;
        if (begin_paint(m.window, info)) {
            BarAttachment* bar = find_bar(owner);
            // With no session on this bar, no title is hot (-1) and no menu is drawn as open.
            paint_bar(info.dc, client_rect(m.window), bar ? bar->bar : 0, ours ? t.bar_hot : -1,
                      ours && !t.stack.empty());
            end_paint(m.window, info);
        }
        return 0;
    }
    case msg::left_down:
    case msg::left_double:
        if (ours) {
            session_mouse(m.window, msg::left_down, {m.x, m.y});
        } else if (BarAttachment* bar = find_bar(owner)) {
            const std::vector<Rect> titles = bar_titles(bar->bar);
            for (size_t i = 0; i < titles.size(); ++i) {
                if (titles[i].contains({m.x, m.y}))
                    begin_bar(owner, int32_t(i), true, false);
            }
        }
        return 0;
    case msg::mouse_move:
    case msg::left_up:
    case msg::right_down:
    case msg::right_up:
        if (ours)
            session_mouse(m.window, m.kind, {m.x, m.y});
        return 0;
    case msg::key_down:
        // Keys go to session_key whether or not the session is this bar's. A return of 1 tells the
        // sender the key was used.
        return session_key(m.wparam) ? 1 : 0;
    case msg::capture_lost:
        // Losing capture ends the session only when capture has moved to another window.
        if (ours && capture_window() != m.window)
            end_session();
        return 0;
    case msg::destroy:
        if (ours)
            end_session();
        // Clears the menu's attachment so it can be attached again, then drops the map entry.
        if (BarAttachment* bar = find_bar(owner)) {
            if (Menu* menu = find_menu(bar->bar))
                menu->attached_to = 0;
            bars().erase(owner);
        }
        return 0;
    default:
        return default_window_proc(m);
    }
}

// Case-folds the plain label, so path parts match regardless of '&' markers and letter case.
std::string folded(std::string_view text) {
    std::string out;
    for (char c : plain_label(text))
        out += char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

BarAttachment* find_bar(WindowId window) {
    auto it = bars().find(window);
    // An entry for a window that no longer exists reads as no bar.
    return it == bars().end() || !is_window(window) ? nullptr : &it->second;
}

std::string plain_label(std::string_view text) {
    std::string out;
    std::string_view label = label_of(text);
    // Each '&' is dropped and the character after it is kept: "&File" gives "File" and "Save &&
    // Exit" gives "Save & Exit". A lone trailing '&' stays.
    for (size_t i = 0; i < label.size(); ++i) {
        if (label[i] == '&' && i + 1 < label.size())
            ++i;
        out += label[i];
    }
    return out;
}

int32_t menu_bar_height() {
    return bar_height();
}

bool attach_menu_bar(WindowId window, MenuId bar) {
    // Only live top-level windows take a bar, and a nonzero bar must exist. Bar 0 means detach
    // only.
    if (!is_window(window) || parent_window(window) || (bar && !find_menu(bar)))
        return false;
    // When a bar is replaced or removed, any session on this window ends first. Then the old bar
    // window is destroyed and the band is cleared.
    if (BarAttachment* old = find_bar(window)) {
        if (tracker().active && tracker().owner == window)
            end_session();
        if (Menu* m = find_menu(old->bar))
            m->attached_to = 0;
        const WindowId bar_window = old->bar_window;
        bars().erase(window);
        destroy_window(bar_window);
        set_frame_band(window, 0);
    }
    if (!bar)
        return true;
    if (Menu* m = find_menu(bar); m->attached_to && m->attached_to != window)
        attach_menu_bar(m->attached_to, 0); // a bar belongs to one window
    WindowSpec spec;
    spec.parent = window;
    spec.rect = {0, 0, bar_window_width, bar_height()};
    spec.styles = style::visible | style::frame_child | style::no_erase;
    spec.proc = [window](const Message& m) { return bar_proc(window, m); };
    std::string error;
    // The band is set before the bar window is created and reset if creation fails, so the owner
    // never keeps a band without a bar.
    set_frame_band(window, bar_height());
    WindowId bar_window = create_window(spec, error);
    if (!bar_window) {
        set_frame_band(window, 0);
        return false;
    }
    bars()[window] = BarAttachment{window, bar, bar_window, true};
    find_menu(bar)->attached_to = window;
    // Scripted "menu" commands of the headless backend choose through the bars.
    headless::set_menu_chooser(
        [](WindowId w, std::string_view path) { return choose_menu_path(w, path); });
    return true;
}

MenuId menu_bar_of(WindowId window) {
    BarAttachment* b = find_bar(window);
    return b ? b->bar : 0;
}

WindowId menu_bar_window(WindowId window) {
    BarAttachment* b = find_bar(window);
    return b ? b->bar_window : 0;
}

bool show_menu_bar(WindowId window, bool shown) {
    BarAttachment* b = find_bar(window);
    if (!b)
        return false;
    if (b->shown == shown)
        return true;
    // Hiding the bar ends any open session on this window first.
    if (!shown && tracker().active && tracker().owner == window)
        end_session();
    b->shown = shown;
    show_window(b->bar_window, shown);
    set_frame_band(window, shown ? bar_height() : 0);
    return true;
}

bool redraw_menu_bar(WindowId window) {
    BarAttachment* b = find_bar(window);
    return b && invalidate(b->bar_window);
}

bool open_bar_menu(WindowId window, int32_t title) {
    if (title < 0 || title >= item_count(menu_bar_of(window)))
        return false;
    return begin_bar(window, title, true, true);
}

uint32_t track_popup_menu(MenuId menu, WindowId owner, Point screen) {
    if (!find_menu(menu) || !is_window(owner) || item_count(menu) == 0)
        return 0;
    Tracker& t = tracker();
    // Any running session, bar or pop-up, is closed before the new pop-up starts.
    if (t.active)
        end_session();
    send_message(owner, msg::init_menu, menu);
    // The init_menu handler may destroy the owner or the menu, so both are checked again.
    if (!is_window(owner) || !find_menu(menu))
        return 0;
    t = Tracker{};
    t.active = true;
    t.owner = owner;
    t.popup_mode = true;
    t.saved_focus = focus_window();
    OpenMenu open;
    open.menu = menu;
    open.layout = popup_layout(menu);
    WindowSpec spec;
    spec.owner = owner;
    spec.rect = make_rect(screen.x, screen.y, open.layout.width, open.layout.height);
    ScreenInfo info;
    if (screen_info(0, info)) {
        const Rect a = info.work_area;
        // Shifts the pop-up left and up only, never right or down, to fit the work area. A 200x150
        // menu at (900,700) in a work area ending at 1024,768 moves by (-76,-82) to (824,618).
        spec.rect = spec.rect.translated(std::min(0, a.right - spec.rect.right),
                                         std::min(0, a.bottom - spec.rect.bottom));
    }
    spec.styles =
        style::visible | style::popup | style::topmost | style::no_activate | style::no_erase;
    spec.proc = popup_proc;
    std::string error;
    open.window = create_window(spec, error);
    if (!open.window) {
        t.active = false;
        return 0;
    }
    t.stack.push_back(open);
    t.input = open.window;
    set_capture(t.input);
    set_focus(t.input);
    // Nested loop: messages of every window keep flowing until the menu closes.
    while (t.active) {
        if (!is_window(owner)) {
            end_session();
            break;
        }
        Message m = wait_message();
        if (m.kind == msg::quit) {
            end_session();
            break;
        }
        dispatch_message(m);
    }
    return t.result;
}

bool choose_menu_path(WindowId window, std::string_view path) {
    MenuId menu = menu_bar_of(window);
    if (!menu)
        return false;
    send_message(window, msg::init_menu, menu);
    // Walks a path such as "File/Save As" one part per level, matching each case-folded part
    // against the first selectable item. Every part but the last continues into that item's
    // submenu. The last part must be choosable, and its command is posted. An empty path, a
    // missing item or a grayed item gives false.
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string part = folded(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        Menu* m = find_menu(menu);
        if (!m)
            return false;
        const MenuItem* found = nullptr;
        for (const MenuItem& item : m->items) {
            if (selectable(item) && folded(item.text) == part) {
                found = &item;
                break;
            }
        }
        if (!found || (found->flags & item_flag::grayed))
            return false;
        if (path.empty()) {
            if (!choosable(*found))
                return false;
            // Posted rather than sent, so the command is handled later from the message loop.
            post_message(window, msg::command, found->command, 0, 0, 0);
            return true;
        }
        menu = found->submenu;
    }
    return false;
}

bool menu_open() {
    return tracker().active;
}

WindowId open_menu_window() {
    const Tracker& t = tracker();
    return t.active && !t.stack.empty() ? t.stack.back().window : 0;
}

void close_menus() {
    end_session();
}

bool menu_key(WindowId window, uint32_t kind, uint32_t vk) {
    // Accepts the generic Alt code and both side-specific ones.
    const bool is_alt = vk == key::alt || vk == key::left_alt || vk == key::right_alt;
    if (kind == msg::key_down) {
        if (is_alt) {
            alt_tap_pending = true;
            return false;
        }
        alt_tap_pending = false;
        // key::f1 + 9 is F10, which calls begin_bar for the first title.
        if (vk == key::f1 + 9)
            return begin_bar(window, 0, false, true);
        // With Alt held, a letter or digit opens the bar title whose mnemonic equals the
        // lowercased key code, e.g. Alt+F for "&File".
        if (async_key_down(key::alt) && ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))) {
            const MenuId bar = menu_bar_of(window);
            for (int32_t i = 0; i < item_count(bar); ++i) {
                MenuItem item;
                get_item(bar, i, item);
                if (mnemonic_of(label_of(item.text)) == char(std::tolower(int(vk))))
                    return begin_bar(window, i, true, true);
            }
        }
        return false;
    }
    if (kind == msg::key_up && is_alt && alt_tap_pending) {
        alt_tap_pending = false;
        return begin_bar(window, 0, false, true);
    }
    return false;
}

} // namespace platform::menus
