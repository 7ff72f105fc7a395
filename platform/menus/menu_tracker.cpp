/*
 * Runs the single menu session in the shared Tracker. begin_bar resets it, takes capture and focus
 * on the input window and may open a pull-down. After that, mouse and key input goes to
 * session_mouse and session_key, and popup_proc sends pop-up windows' input there. Open pull-downs
 * form a stack, outermost first, each with its window, layout and hot item: switch_title rebuilds
 * it from nothing for one bar title, and open_submenu closes everything below a level before
 * pushing one more. Choosing an item ends the session before the command is posted.
 */
#include "platform/menus/menu_tracker.h"

#include <algorithm>
#include <cctype>

namespace platform::menus {

// One Tracker for the whole process; its fields mean something only while active is true.
Tracker& tracker() {
    static Tracker t;
    return t;
}

namespace {

// Null for any out-of-range index, including -1 for "no hot item".
const MenuItem* item_of(MenuId menu, int32_t i) {
    Menu* m = find_menu(menu);
    return m && i >= 0 && i < int32_t(m->items.size()) ? &m->items[size_t(i)] : nullptr;
}

void redraw_bar() {
    if (tracker().bar_window)
        invalidate(tracker().bar_window);
}

// Pops innermost first until only `level` entries remain; close_from(0) empties the stack.
void close_from(size_t level) {
    Tracker& t = tracker();
    while (t.stack.size() > level) {
        WindowId w = t.stack.back().window;
        t.stack.pop_back();
        if (w == t.input)
            continue; // a pop-up menu's first window lives until the session ends
        destroy_window(w);
    }
}

// Opens `menu` as a pop-up at a screen point, kept on the screen.
bool open_popup(MenuId menu, Point at, int32_t hot) {
    // Clamping example: a work area with right edge 1024 and a 164-wide menu turn x = 950 into
    // 860; the outer max makes a menu wider than the area start at its left edge.
    Tracker& t = tracker();
    OpenMenu open;
    open.menu = menu;
    open.layout = popup_layout(menu);
    open.hot = hot;
    ScreenInfo screen;
    if (screen_info(0, screen)) {
        const Rect area = screen.work_area;
        at.x = std::max(area.left, std::min(at.x, area.right - open.layout.width));
        at.y = std::max(area.top, std::min(at.y, area.bottom - open.layout.height));
    }
    WindowSpec spec;
    spec.owner = t.owner;
    spec.rect = make_rect(at.x, at.y, open.layout.width, open.layout.height);
    spec.styles =
        style::visible | style::popup | style::topmost | style::no_activate | style::no_erase;
    spec.proc = popup_proc;
    std::string error;
    open.window = create_window(spec, error);
    // On failure nothing is pushed and the stack keeps its previous depth.
    if (!open.window)
        return false;
    t.stack.push_back(open);
    return true;
}

int32_t first_selectable(MenuId menu) {
    // -1 when the menu is empty or holds only separators.
    for (int32_t i = 0; i < item_count(menu); ++i) {
        if (selectable(*item_of(menu, i)))
            return i;
    }
    return -1;
}

// Opens the bar title's pull-down (closing any other).
void switch_title(int32_t title, bool keyboard) {
    Tracker& t = tracker();
    const int32_t count = item_count(t.bar);
    if (count == 0)
        return;
    // Wraps either way: with 4 titles, -1 becomes 3 and 4 becomes 0, so Left and Right step round
    // the bar.
    title = (title % count + count) % count;
    // The title becomes hot even when it has no pull-down or is greyed; then nothing opens.
    close_from(0);
    t.bar_hot = title;
    redraw_bar();
    const MenuItem* item = item_of(t.bar, title);
    if (!item || !item->submenu || (item->flags & item_flag::grayed))
        return;
    const Rect r = bar_titles(t.bar)[size_t(title)];
    // The pull-down opens at the title's bottom-left corner.
    const Point at = client_to_screen(t.bar_window, {r.left, r.bottom});
    open_popup(item->submenu, at, keyboard ? first_selectable(item->submenu) : -1);
}

void open_submenu(size_t level, int32_t index, bool keyboard) {
    Tracker& t = tracker();
    const MenuItem* item = item_of(t.stack[level].menu, index);
    if (!item || !item->submenu || (item->flags & item_flag::grayed))
        return;
    // The same submenu is already open one level down; keeping it preserves its hot item as the
    // mouse moves over its parent item.
    if (t.stack.size() > level + 1 && t.stack[level + 1].menu == item->submenu)
        return;
    close_from(level + 1);
    const Rect r = t.stack[level].layout.items[size_t(index)];
    // Opened at the item's right edge, raised by popup_border so its first item lines up with the
    // parent item.
    const Point at = client_to_screen(t.stack[level].window, {r.right, r.top - popup_border});
    open_popup(item->submenu, at, keyboard ? first_selectable(item->submenu) : -1);
}

void set_hot(size_t level, int32_t index) {
    OpenMenu& open = tracker().stack[level];
    if (open.hot != index) {
        open.hot = index;
        invalidate(open.window);
    }
}

// The user chose an item: the session ends, then the command goes out.
void choose(const MenuItem& item) {
    Tracker& t = tracker();
    // Copied before end_session; in pop-up mode nothing is posted and the command stays in
    // t.result for the caller.
    const uint32_t command = item.command;
    const WindowId owner = t.owner;
    const bool popup = t.popup_mode;
    t.result = command;
    end_session();
    if (!popup)
        post_message(owner, msg::command, command, 0, 0, 0);
}

void step_hot(int32_t direction) {
    OpenMenu& open = tracker().stack.back();
    const int32_t n = item_count(open.menu);
    int32_t i = open.hot;
    for (int32_t tries = 0; tries < n; ++tries) {
        // With no hot item, Down starts at 0 and Up at n - 1; otherwise the index wraps, so Up
        // from 0 in 5 items gives 4; the n tries bound the search when every item is a separator.
        i = i < 0 ? (direction > 0 ? 0 : n - 1) : ((i + direction) % n + n) % n;
        if (selectable(*item_of(open.menu, i))) {
            set_hot(tracker().stack.size() - 1, i);
            return;
        }
    }
}

void activate_hot(bool keyboard) {
    Tracker& t = tracker();
    OpenMenu& open = t.stack.back();
    const MenuItem* item = item_of(open.menu, open.hot);
    if (!item)
        return;
    // Greyed items and separators are not choosable, so nothing happens for them here.
    if (item->submenu)
        open_submenu(t.stack.size() - 1, open.hot, keyboard);
    else if (choosable(*item))
        choose(*item);
}

bool key_letter(uint32_t vk) {
    // Only letter and digit keys count; the key code is lowered to compare with mnemonic_of's
    // lower-case result.
    if (!((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')))
        return false;
    const char c = char(std::tolower(int(vk)));
    OpenMenu& open = tracker().stack.back();
    for (int32_t i = 0; i < item_count(open.menu); ++i) {
        const MenuItem& item = *item_of(open.menu, i);
        // The first item with that mnemonic wins and is activated at once.
        if (selectable(item) && mnemonic_of(label_of(item.text)) == c) {
            set_hot(tracker().stack.size() - 1, i);
            activate_hot(true);
            return true;
        }
    }
    return true; // an unknown letter is swallowed while a menu is open
}

} // namespace

bool begin_bar(WindowId owner, int32_t title, bool open, bool keyboard) {
    BarAttachment* bar = find_bar(owner);
    if (!bar || !bar->shown || item_count(bar->bar) == 0)
        return false;
    Tracker& t = tracker();
    // A running session is ended first so its pop-up windows are destroyed before the Tracker is
    // reset.
    if (t.active)
        end_session();
    t = Tracker{};
    t.active = true;
    t.owner = owner;
    t.bar = bar->bar;
    t.bar_window = bar->bar_window;
    t.input = bar->bar_window;
    t.saved_focus = focus_window();
    // The owner's handler runs before this returns and may end the session or destroy the bar,
    // which is checked next.
    send_message(owner, msg::init_menu, t.bar);
    if (!t.active || !is_window(t.bar_window))
        return false; // the window went away while it got ready
    set_capture(t.input);
    set_focus(t.input);
    if (open)
        switch_title(title, keyboard);
    else
        t.bar_hot = title, redraw_bar();
    return true;
}

void end_session() {
    Tracker& t = tracker();
    if (!t.active)
        return;
    t.active = false;
    // close_from skips the input window, so in pop-up mode that window is destroyed separately
    // below.
    close_from(0);
    const WindowId input = t.input;
    if (t.popup_mode && is_window(input))
        destroy_window(input);
    if (capture_window() == input)
        release_capture();
    // Focus is restored only if it is still on the input window or nowhere, so a focus change made
    // during the session is kept.
    if (focus_window() == input || focus_window() == 0)
        set_focus(is_window(t.saved_focus) ? t.saved_focus : 0);
    redraw_bar();
    // redraw_bar only invalidates, so the later paint already sees bar_hot at -1.
    t.bar_hot = -1;
    t.stack.clear();
}

void session_mouse(WindowId from, uint32_t kind, Point client) {
    Tracker& t = tracker();
    if (!t.active)
        return;
    const Point screen = client_to_screen(from, client);
    // Innermost pop-up first, because a submenu can overlap its parent; the local point is
    // measured from the window's top-left.
    for (size_t level = t.stack.size(); level-- > 0;) {
        const Rect r = window_rect(t.stack[level].window);
        if (!r.contains(screen))
            continue;
        const Point local{screen.x - r.left, screen.y - r.top};
        const auto& items = t.stack[level].layout.items;
        int32_t index = -1;
        // The last rectangle containing the point wins; a point outside every item leaves -1.
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].contains(local))
                index = int32_t(i);
        }
        const MenuItem* item = item_of(t.stack[level].menu, index);
        // Over a separator or a gap the event is dropped: it neither reaches the bar titles nor
        // cancels.
        if (!item || !selectable(*item))
            return;
        set_hot(level, index);
        // Hovering a submenu item opens it; moving over a plain item closes any deeper levels.
        if (item->submenu)
            open_submenu(level, index, false);
        else if (kind == msg::mouse_move && t.stack.size() > level + 1)
            close_from(level + 1);
        // An item is chosen on release; pressing only makes it hot.
        if (kind == msg::left_up && choosable(*item))
            choose(*item);
        return;
    }
    if (t.bar_window) {
        const Point in_bar = screen_to_client(t.bar_window, screen);
        const std::vector<Rect> titles = bar_titles(t.bar);
        for (size_t i = 0; i < titles.size(); ++i) {
            if (!titles[i].contains(in_bar))
                continue;
            const int32_t title = int32_t(i);
            // Moving onto another title switches menus only while one is open; clicking the hot
            // title of an open menu ends the session; any other click opens that title.
            if (kind == msg::mouse_move && title != t.bar_hot && !t.stack.empty())
                switch_title(title, false);
            else if (kind == msg::left_down && title == t.bar_hot && !t.stack.empty())
                end_session();
            else if (kind == msg::left_down)
                switch_title(title, false);
            return;
        }
    }
    // Moves and releases outside every menu and title are ignored.
    if (kind == msg::left_down || kind == msg::right_down)
        end_session(); // a click outside cancels
}

// Keys while a session is open. Every key is taken.
bool session_key(uint32_t vk) {
    Tracker& t = tracker();
    if (!t.active)
        return false;
    if (t.stack.empty()) { // a bar title is selected, nothing open
        switch (vk) {
        case key::left:
            // Wraps to the last title: with 4 titles, hot 0 becomes (0 + 3) % 4 = 3.
            t.bar_hot = (t.bar_hot + item_count(t.bar) - 1) % item_count(t.bar), redraw_bar();
            break;
        case key::right:
            t.bar_hot = (t.bar_hot + 1) % item_count(t.bar), redraw_bar();
            break;
        case key::down:
        case key::enter:
        case key::up:
            // Opens the hot title with its first selectable item made hot.
            switch_title(t.bar_hot, true);
            break;
        case key::escape:
        case key::alt:
        case key::left_alt:
        case key::f1 + 9:
            end_session();
            break;
        default:
            break;
        }
        return true;
    }
    switch (vk) {
    case key::up:
        step_hot(-1);
        break;
    case key::down:
        step_hot(1);
        break;
    case key::right:
        // Right opens the hot item's submenu; otherwise it moves on to the next bar title, and
        // with no bar (pop-up mode) nothing happens.
        if (const MenuItem* item = item_of(t.stack.back().menu, t.stack.back().hot);
            item && item->submenu)
            activate_hot(true);
        else if (t.bar)
            switch_title(t.bar_hot + 1, true);
        break;
    case key::left:
        // Left closes the innermost submenu; at the top level it moves to the previous bar title.
        if (t.stack.size() > 1)
            close_from(t.stack.size() - 1);
        else if (t.bar)
            switch_title(t.bar_hot - 1, true);
        break;
    case key::enter:
    case key::space:
        activate_hot(true);
        break;
    case key::escape:
        // In pop-up mode with one level open the session ends; nested levels close the innermost
        // one; a lone bar pull-down closes and leaves its title highlighted.
        if (t.stack.size() > 1 || t.popup_mode)
            t.popup_mode&& t.stack.size() == 1 ? end_session() : close_from(t.stack.size() - 1);
        else
            close_from(0), redraw_bar();
        break;
    case key::alt:
    case key::left_alt:
    case key::right_alt:
    case key::f1 + 9:
        end_session();
        break;
    default:
        // The result is ignored; unknown keys are taken as well.
        key_letter(vk);
        break;
    }
    return true;
}

void paint_open_menu(WindowId window) {
    PaintInfo info;
    if (!begin_paint(window, info))
        return;
    // A window that is not on the stack gets only begin_paint and end_paint.
    for (const OpenMenu& open : tracker().stack) {
        if (open.window == window)
            paint_popup(info.dc, client_rect(window), open.menu, open.layout, open.hot);
    }
    end_paint(window, info);
}

int32_t popup_proc(const Message& m) {
    switch (m.kind) {
    case msg::paint:
        paint_open_menu(m.window);
        return 0;
    case msg::mouse_move:
    case msg::left_down:
    case msg::left_up:
    case msg::right_down:
    case msg::right_up:
    case msg::left_double:
        // A double click counts as a second press, so a quick second click on a bar title still
        // toggles its menu.
        session_mouse(m.window, m.kind == msg::left_double ? msg::left_down : m.kind, {m.x, m.y});
        return 0;
    case msg::key_down:
        return session_key(m.wparam) ? 1 : 0;
    case msg::capture_lost:
        // Ends only when the input window itself lost capture and no longer holds it.
        if (tracker().active && tracker().input == m.window && capture_window() != m.window)
            end_session();
        return 0;
    default:
        return default_window_proc(m);
    }
}

} // namespace platform::menus
