// The demo window: its menu bar, its controls and how it answers them.
#include "examples/platform-demo/demo.h"
#include "platform/controls/controls.h"
#include "platform/controls/theme.h"
#include "platform/menus/menus.h"

#include <algorithm>
#include <cstdio>

namespace demo {

using namespace platform;
namespace ctl = platform::controls;

namespace {

// Builds the demo's one window with its menus and standard controls, and keeps every handle and
// all of its state in one function-local Demo. create_demo_window creates the window with proc as
// its procedure, attaches the menu bar and creates the controls before showing the window and
// focusing Deal. proc routes paint, command, scroll, menu-opening and right-click messages to
// helpers that change Demo and then invalidate, so the next paint shows the change; destroying the
// window posts quit. translate_key runs before dispatch in the message loop and takes shortcuts,
// Tab and Return before the focused control sees them.
enum Command : uint32_t {
    cmd_new = 100,
    cmd_open,
    cmd_quit,
    cmd_large_text,
    cmd_show_status,
    cmd_about,
    cmd_popup_one,
    cmd_popup_two,
    // Control ids; on_command tells controls from menu commands by m.x, not by these ranges.
    id_deal = 200,
    id_clear,
    id_sound,
    id_grid,
    id_speed,
    id_volume,
    id_text,
    id_group,
};

// Handles stay 0 until create_demo_window and the helpers it calls fill them in.
struct Demo {
    WindowId window = 0;
    WindowId deal = 0, clear = 0, sound = 0, grid = 0, speed = 0, volume = 0, text = 0;
    menus::MenuId bar = 0, view = 0, popup = 0;
    int deals = 0;
    bool large_text = false;
    bool show_status = true;
    std::string status = "Click Deal, or use the menus.";
};

Demo& demo() {
    static Demo d;
    return d;
}

// Invalidates only the status panel; callers that also change what the big panel shows invalidate
// the whole window themselves.
void set_status(std::string text) {
    Demo& d = demo();
    d.status = std::move(text);
    invalidate(d.window, &status_panel);
}

// Items are text, command, flags and submenu, with a tab before the shortcut text. view is kept
// because on_init_menu sets its marks by position, and popup is kept for the right-click menu;
// both depend on this item order.
menus::MenuId build_menus() {
    using menus::MenuItem;
    namespace f = menus::item_flag;
    menus::MenuId file = menus::create_menu();
    menus::append_item(file, {"&New Game\tCtrl+N", cmd_new, 0, 0});
    // Grayed, and on_command has no case for it.
    menus::append_item(file, {"&Open...\tCtrl+O", cmd_open, f::grayed, 0});
    menus::append_item(file, {"-", 0, f::separator, 0});
    menus::append_item(file, {"&Quit\tCtrl+Q", cmd_quit, 0, 0});
    menus::MenuId view = menus::create_menu();
    menus::append_item(view, {"&Large Title", cmd_large_text, 0, 0});
    // Starts checked to match show_status's initial true.
    menus::append_item(view, {"Show &Status", cmd_show_status, f::checked, 0});
    menus::MenuId help = menus::create_menu();
    menus::append_item(help, {"&About Quillmoor...", cmd_about, 0, 0});
    menus::MenuId bar = menus::create_menu();
    menus::append_item(bar, {"&File", 0, 0, file});
    menus::append_item(bar, {"&View", 0, 0, view});
    menus::append_item(bar, {"&Help", 0, 0, help});
    demo().view = view;
    menus::MenuId popup = menus::create_menu();
    menus::append_item(popup, {"Sort by &Rank", cmd_popup_one, 0, 0});
    menus::append_item(popup, {"Sort by &Suit", cmd_popup_two, 0, 0});
    demo().popup = popup;
    return bar;
}

// One spec is reused, so any field not reassigned carries over from the previous control: parent
// throughout, and the empty text set for the combo box also serves the scroll bars.
void create_controls(WindowId w) {
    Demo& d = demo();
    std::string error;
    ctl::ControlSpec s;
    s.parent = w;
    s.rect = {432, 8, 711, 430};
    s.text = "Standard controls";
    s.id = id_group;
    ctl::create_group_box(s, error);
    s.rect = deal_button, s.text = "&Deal", s.id = id_deal;
    d.deal = ctl::create_push_button(s, true, error);
    s.rect = {556, 30, 656, 54}, s.text = "&Clear", s.id = id_clear;
    d.clear = ctl::create_push_button(s, false, error);
    s.rect = {446, 64, 660, 84}, s.text = "&Sound effects", s.id = id_sound;
    d.sound = ctl::create_check_box(s, error);
    ctl::set_check(d.sound, true);
    // The text is cleared so the combo box and the scroll bars after it do not inherit "&Sound
    // effects".
    s.rect = {446, 92, 646, 114}, s.text = "", s.id = id_grid;
    d.grid = ctl::create_combo_box(s, error);
    for (const char* row : {"Small grid (8 x 6)", "Medium grid (10 x 7)", "Large grid (11 x 8)",
                            "Huge grid (12 x 9)"})
        ctl::combo_add(d.grid, row);
    ctl::combo_set_selection(d.grid, 1);
    s.rect = {446, 124, 646, 141}, s.id = id_speed;
    d.speed = ctl::create_scroll_bar(s, false, error);
    ctl::set_scroll_range(d.speed, 0, 10);
    ctl::set_scroll_pos(d.speed, 5);
    s.rect = {680, 30, 697, 200}, s.id = id_volume;
    d.volume = ctl::create_scroll_bar(s, true, error);
    ctl::set_scroll_range(d.volume, 0, 0); // an empty range: shown disabled
    s.rect = {446, 152, 666, 420}, s.id = id_text;
    s.text = "How to play\r\n\r\nDrag a card from your hand onto a space where every "
             "neighbouring card matches it in rank or suit.\r\n\r\nComplete a book of four "
             "cards of one rank in a 2 x 2 square and it leaves the grid.\r\n\r\nWin by "
             "completing all twelve books, aces to queens.\r\n\r\nCards that lose every "
             "neighbour become orphans and must be re-attached before play goes on.\r\n\r\n"
             "Undo takes back moves to the start of the current deal.";
    d.text = ctl::create_text_box(s, error);
}

// The scroll bar answers its requests the way the runtime's scroll bars do.
void on_scroll(const Message& m) {
    // The scroll message carries the bar's window id in m.x, so one handler serves both bars.
    WindowId bar = WindowId(m.x);
    ctl::ScrollState st;
    if (!ctl::scroll_state(bar, st))
        return;
    int32_t pos = st.position;
    switch (m.wparam) {
    case ctl::scroll::line_up:
        pos -= 1;
        break;
    case ctl::scroll::line_down:
        pos += 1;
        break;
    case ctl::scroll::page_up:
        // A page moves 3 positions and a line moves 1.
        pos -= 3;
        break;
    case ctl::scroll::page_down:
        pos += 3;
        break;
    case ctl::scroll::thumb_track:
    case ctl::scroll::thumb_position:
        // Thumb moves carry the new position in lparam.
        pos = m.lparam;
        break;
    case ctl::scroll::top:
        pos = st.minimum;
        break;
    case ctl::scroll::bottom:
        pos = st.maximum;
        break;
    default:
        // Any other code leaves the bar and the status untouched.
        return;
    }
    ctl::set_scroll_pos(bar, pos);
    // The state is read back so the status shows the position the bar holds after the set, not the
    // raw sum, which can fall outside minimum..maximum (page_down at 9 gives 12 in 0..10).
    ctl::scroll_state(bar, st);
    set_status("Speed " + std::to_string(st.position));
}

void on_command(const Message& m) {
    Demo& d = demo();
    // m.x is 0 for a menu command; for a control, wparam is its id and lparam is its notification
    // code.
    if (m.x == 0) { // a menu
        switch (m.wparam) {
        case cmd_new:
            // The whole window is invalidated as well, because the big panel shows the deal count
            // and the status colour depends on it.
            d.deals = 0;
            set_status("New game");
            invalidate(d.window);
            break;
        case cmd_quit:
            // Destroying the window brings msg::destroy to proc, which posts quit and ends the
            // loop.
            destroy_window(d.window);
            break;
        case cmd_large_text:
            // The new title size appears on the next paint; on_init_menu brings the check mark up
            // to date when the menu opens.
            d.large_text = !d.large_text;
            invalidate(d.window);
            break;
        case cmd_show_status:
            d.show_status = !d.show_status;
            invalidate(d.window);
            break;
        case cmd_about:
            message_box(d.window, "Quillmoor platform demo", "About",
                        MessageBoxStyle::information_ok);
            break;
        default:
            break;
        }
        return;
    }
    const auto id = m.wparam;
    const auto code = m.lparam;
    if (id == id_deal && code == ctl::notify::clicked) {
        ++d.deals;
        set_status("Dealt " + std::to_string(d.deals) + (d.deals == 1 ? " time" : " times"));
        invalidate(d.window);
    } else if (id == id_clear && code == ctl::notify::clicked) {
        d.deals = 0;
        set_status("Cleared");
        invalidate(d.window);
    } else if (id == id_sound && code == ctl::notify::clicked) {
        ctl::set_check(d.sound, !ctl::is_checked(d.sound)); // not automatic: the parent decides
        set_status(ctl::is_checked(d.sound) ? "Sound on" : "Sound off");
    } else if (id == id_grid && code == ctl::notify::selection_changed) {
        // Shows the text of the row now selected.
        set_status(ctl::combo_row(d.grid, ctl::combo_selection(d.grid)));
    }
}

void paint(WindowId w) {
    Demo& d = demo();
    PaintInfo info;
    // Nothing is drawn when begin_paint refuses, and end_paint is then not called.
    if (!begin_paint(w, info))
        return;
    Rect panel{10, 10, 422, 495};
    // The sunken edge sits 2 pixels outside the panel so the panel's own fill is not drawn over.
    theme::sunken_edge(info.dc, {panel.left - 2, panel.top - 2, panel.right + 2, panel.bottom + 2});
    paint_panel(info.dc, panel, d.deals, d.large_text);
    if (d.show_status) {
        const Rect s = status_panel;
        Rect inside = theme::sunken_edge(info.dc, s);
        // Green once anything has been dealt, red at zero deals.
        fill_rect(info.dc, inside, d.deals > 0 ? rgb(0, 160, 0) : rgb(160, 0, 0));
        // The theme's font is selected here because paint_panel leaves its own fonts released.
        select_font(info.dc, theme::default_font_handle());
        set_text_color(info.dc, rgb(255, 255, 255));
        set_background_mode(info.dc, BackgroundMode::transparent);
        draw_text_box(info.dc, inside, d.status, text_center | text_vcenter);
    }
    end_paint(w, info);
}

void on_init_menu() {
    Demo& d = demo();
    // Positions 0 and 1 are Large Title and Show Status, in the order build_menus appends them.
    menus::check_item(d.view, 0, d.large_text);
    menus::check_item(d.view, 1, d.show_status);
}

int32_t proc(const Message& m) {
    Demo& d = demo();
    switch (m.kind) {
    case msg::paint:
        paint(m.window);
        return 0;
    case msg::command:
        on_command(m);
        return 0;
    case msg::scroll:
        on_scroll(m);
        return 0;
    case msg::init_menu:
        on_init_menu();
        return 0;
    case msg::control_color:
        // The flag and the theme's face colour together tell the controls what background to
        // paint.
        return int32_t(ctl::control_color_set | theme::face);
    case msg::right_down: {
        const uint32_t chosen =
            menus::track_popup_menu(d.popup, m.window, client_to_screen(m.window, {m.x, m.y}));
        if (chosen)
            set_status(chosen == cmd_popup_one ? "Sorted by rank" : "Sorted by suit");
        return 0;
    }
    case msg::destroy:
        // Exit code 0, which main returns from the quit message's wparam.
        post_quit_message(0);
        return 0;
    default:
        return default_window_proc(m);
    }
}

// Moves the focus to the next (or previous) control that takes it.
void tab_focus(bool backwards) {
    // Collects the children that can take the focus now: focusable, visible and enabled.
    std::vector<WindowId> order;
    for (WindowId c : child_windows(demo().window)) {
        if ((window_styles(c) & style::focusable) && is_visible(c) && is_enabled(c))
            order.push_back(c);
    }
    if (order.empty())
        return;
    // Reversed to get creation order, so Tab follows the order in which create_controls made the
    // controls.
    std::reverse(order.begin(), order.end()); // creation order
    auto at = std::find(order.begin(), order.end(), focus_window());
    size_t i = at == order.end() ? 0 : size_t(at - order.begin());
    // With the focus outside the list, forward picks the first control and backward the last; with
    // 5 controls and the focus on the fifth, forward wraps to the first.
    i = backwards ? (i + order.size() - 1) % order.size()
                  : (at == order.end() ? 0 : (i + 1) % order.size());
    set_focus(order[i]);
}

} // namespace

bool translate_key(const Message& m) {
    Demo& d = demo();
    // Only key messages for a live window are considered, and none while a menu is open, so the
    // menu keeps its own keys.
    if ((m.kind != msg::key_down && m.kind != msg::key_up) || !is_window(d.window) ||
        menus::menu_open())
        return false;
    // Keys aimed at other top-level windows pass through untouched.
    if (top_level_of(m.window) != d.window)
        return false;
    const bool ctrl = modifier_state() & mod::control;
    if (m.kind == msg::key_down && ctrl && m.wparam == 'Q') {
        destroy_window(d.window);
        return true;
    }
    if (m.kind == msg::key_down && ctrl && m.wparam == 'N') {
        // Posted as a command, so proc handles it like the New Game menu item.
        post_message(d.window, msg::command, cmd_new, 0, 0, 0);
        return true;
    }
    // Shift reverses the direction; Ctrl+Tab goes on to menu_key.
    if (m.kind == msg::key_down && m.wparam == key::tab && !ctrl) {
        tab_focus(modifier_state() & mod::shift);
        return true;
    }
    // Return is left to the combo box while its list is shown, so it can close the list.
    if (m.kind == msg::key_down && m.wparam == key::enter && !ctl::combo_list_shown(d.grid)) {
        ctl::click(d.deal); // Return pushes the default button
        return true;
    }
    // Remaining keys go to the menu bar's handling, whose answer decides whether the key was used.
    return menus::menu_key(d.window, m.kind, m.wparam);
}

WindowId create_demo_window(std::string& error) {
    Demo& d = demo();
    WindowSpec spec;
    ScreenInfo screen;
    Point at{40, 40};
    // The window is centred in the work area, its top kept at least a menu bar's height down; on a
    // 1920 x 1040 work area at the origin the left edge is (1920 - 721) / 2 = 599. Without screen
    // information it opens at 40, 40.
    if (screen_info(0, screen))
        at = {screen.work_area.left + std::max(0, (screen.work_area.width() - client_width) / 2),
              screen.work_area.top + std::max(menus::menu_bar_height(),
                                              (screen.work_area.height() - client_height) / 2)};
    spec.rect = make_rect(at.x, at.y, client_width, client_height);
    spec.title = "Quillmoor platform demo";
    spec.styles = style::caption; // shown once complete
    spec.background = theme::face;
    spec.proc = proc;
    d.window = create_window(spec, error);
    // A failed create returns 0 with the reason create_window put in error.
    if (!d.window)
        return 0;
    d.bar = build_menus();
    menus::attach_menu_bar(d.window, d.bar);
    create_controls(d.window);
    show_window(d.window, true);
    set_active_window(d.window);
    // Deal starts with the focus, the control Return also clicks.
    set_focus(d.deal);
    return d.window;
}

} // namespace demo
