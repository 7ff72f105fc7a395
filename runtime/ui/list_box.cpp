// List boxes: a list the runtime draws, with a sunken border, rows of the
// control's font, the selection as ranges of rows and a vertical scroll bar
// once the rows do not fit. A click or a navigation key selects one row;
// every change of the selection raises Change once, and not again while a
// Change handler runs.
#include "platform/controls/controls.h"
#include "platform/controls/theme.h"
#include "runtime/objects/objects.h"
#include "runtime/ui/control_class_entries.h"
#include "runtime/ui/control_classes.h"
#include "runtime/ui/control_kit.h"
#include "runtime/ui/list_selection.h"
#include "runtime/ui/properties.h"
#include "runtime/ui/ui.h"
#include "runtime/ui/windows.h"

#include <algorithm>

namespace rt::ui {
namespace {

namespace controls = platform::controls;
namespace theme = platform::theme;
namespace key = platform::key;

// Field numbers the property table hands to field_getter and field_setter; they count up from 450
// in declaration order, so kListCount is 455.
enum Field : int32_t {
    kInitialValue = 450,
    kColumnCount,
    kColumnWidths,
    kHasHeading,
    kListIndex,
    kListCount,
};

// inside() trims kEdge from every side of the client area, and kBarWidth more from the right while
// a bar exists; create_pane and the size message place the bar in that same right strip.
constexpr int32_t kEdge = 2;      // the sunken border
constexpr int32_t kBarWidth = 16; // the scroll bar inside it
constexpr int32_t kTextInset = 2; // text from a cell's left edge
constexpr int32_t kWheelRows = 3; // rows per wheel notch

// Per-control state. selection, top, caret and stored_row are indices into rows; set_rows trims
// the selection and caret when the rows shrink.
struct ListBoxData : ControlData {
    std::vector<std::string> rows;
    std::string initial_value, column_widths;
    int32_t column_count = 1;
    bool has_heading = false;
    ListSelection selection;
    int32_t top = 0;         // first row shown
    int32_t caret = -1;      // the row the keys move from
    bool in_change = false;  // a Change handler runs
    int32_t stored_row = -1; // ListIndex set before the pane (and maybe the rows)
    platform::WindowId bar = 0;

    int32_t count() const { return int32_t(rows.size()); }
    // Falls back to 14 pixels when the font's metrics can't be read; otherwise the larger of the
    // two heights plus 2, so a height of 13 and a line height of 15 give 17.
    int32_t row_height() {
        platform::FontMetrics fm;
        if (!platform::font_metrics(font(), fm))
            return 14;
        return std::max(fm.height, fm.line_height) + 2;
    }
    // Takes a rectangle in pane coordinates, so a 100 by 80 client with a bar gives {2, 2, 82,
    // 78}.
    platform::Rect inside(const platform::Rect& client) const {
        platform::Rect r = {client.left + kEdge, client.top + kEdge, client.right - kEdge,
                            client.bottom - kEdge};
        if (bar)
            r.right -= kBarWidth;
        return r;
    }
    // Counts only whole rows and never goes below 1, so paging and scrolling always move; an inner
    // height of 76 with 17-pixel rows gives 4.
    int32_t visible_rows(const ControlState& c) {
        platform::Rect r = inside({0, 0, c.bounds.width(), c.bounds.height()});
        return std::max(1, r.height() / row_height());
    }

    void paint(Object*, ControlState& c, platform::DcId dc, const platform::Rect& r) override;
    bool handle(Object* list, ControlState& c, const platform::Message& m,
                int32_t& result) override;
    void font_changed(Object*, ControlState& c) override;

    std::vector<int32_t> column_edges(int32_t left, int32_t width) const;
};

// Set by install_list_box; data() passes it to data_of to reach this control's ListBoxData.
ClassRecord* g_class = nullptr;

ListBoxData* data(Object* list) {
    return data_of<ListBoxData>(list, g_class);
}

// Nothing is raised without control state or while the control's window is closing; the in_change
// flag is the guard handed to raise_guarded.
void raise_change(Object* list, ListBoxData& d) {
    ControlState* c = control_state(list);
    if (c && !window_closing(*c))
        raise_guarded(list, Event::Change, d.in_change);
}

// The scroll bar follows the rows: range and page when they do not fit,
// disabled when they do; the first row is kept inside what can scroll.
void sync_bar(ControlState& c, ListBoxData& d) {
    if (!d.bar)
        return;
    int32_t shown = d.visible_rows(c);
    // With 10 rows and 4 shown, top is held to 0..6 so the last page is full; with no more rows
    // than fit, it is forced to 0.
    d.top = std::clamp(d.top, 0, std::max(0, d.count() - shown));
    if (d.count() > shown) {
        // The range ends at the last row and the page is the number of rows shown.
        controls::set_scroll_range(d.bar, 0, d.count() - 1);
        controls::set_scroll_page(d.bar, shown);
    } else {
        controls::set_scroll_range(d.bar, 0, 0);
    }
    controls::set_scroll_pos(d.bar, d.top);
}

// Any target may be passed, such as top - 1 or count, because sync_bar clamps top while there is a
// bar; the pane is repainted only when the resulting top differs from the old one.
void scroll_to(ControlState& c, ListBoxData& d, int32_t top) {
    int32_t old = d.top;
    d.top = top;
    sync_bar(c, d);
    if (d.top != old && c.pane)
        platform::invalidate(c.pane);
}

// Scrolls by the least amount that brings row into view: up until it is the first row, or down
// until it is the last. With top 0 and 4 rows shown, row 6 gives top 3. A row already in view
// changes nothing.
void show_row(ControlState& c, ListBoxData& d, int32_t row) {
    int32_t shown = d.visible_rows(c);
    if (row < d.top)
        scroll_to(c, d, row);
    else if (row >= d.top + shown)
        scroll_to(c, d, row - shown + 1);
}

// Repaints the whole pane; does nothing before the pane exists.
void changed(ControlState& c) {
    if (c.pane)
        platform::invalidate(c.pane);
}

// The user moved to `row`: it becomes the only selected row, in view, and
// Change is raised when the selection changed.
void select_by_user(Object* list, ControlState& c, ListBoxData& d, int32_t row) {
    if (d.count() == 0)
        return;
    // Keys can aim past either end, such as up from row 0 giving -1, so the target is clamped.
    row = std::clamp(row, 0, d.count() - 1);
    // same is computed before the caret and view change. A click on the only selected row
    // therefore still moves the caret and scrolls, but raises no Change.
    bool same = d.selection.ranges().size() == 1 && d.selection.ranges()[0] == RowRange{row, 1};
    d.caret = row;
    show_row(c, d, row);
    if (same)
        return;
    d.selection.select_only(row);
    changed(c);
    raise_change(list, d);
}

// Replaces the rows with those split from the new InitialValue text. Selected rows past the new
// end are dropped, and a caret past it is reset to none. Without a pane only the data changes, and
// create_pane syncs the bar later.
void set_rows(ControlState* c, ListBoxData& d, std::string_view initial_value) {
    d.initial_value = initial_value;
    d.rows = split_rows(initial_value);
    d.selection.limit(d.count());
    if (d.caret >= d.count())
        d.caret = -1;
    if (c && c->pane) {
        sync_bar(*c, d);
        changed(*c);
    }
}

// Returns column_count + 1 x positions, starting at left. Each column takes the next
// comma-separated entry of column_widths when it gives a value above zero, with a value containing
// % taken as a share of width. Otherwise the column gets an equal share of what remains. With
// width 200, 3 columns and "50,80", the widths are 50, 80, then (200 - 130) / 1 = 70. The last
// edge is never left of left + width.
std::vector<int32_t> ListBoxData::column_edges(int32_t left, int32_t width) const {
    int32_t n = std::max(1, column_count);
    std::vector<int32_t> edges;
    int32_t x = left;
    size_t at = 0;
    for (int32_t i = 0; i < n; ++i) {
        edges.push_back(x);
        // ColumnWidths: pixels or percentages separated by commas; the rest
        // share what is left.
        int32_t w = (width - (x - left)) / (n - i);
        if (at < column_widths.size()) {
            size_t comma = column_widths.find(',', at);
            std::string part = column_widths.substr(
                at, comma == std::string::npos ? std::string::npos : comma - at);
            at = comma == std::string::npos ? column_widths.size() : comma + 1;
            int32_t value = text_to_integer(part);
            if (part.find('%') != std::string::npos)
                value = width * value / 100;
            if (value > 0)
                w = value;
        }
        x += w;
    }
    edges.push_back(std::max(x, left + width));
    return edges;
}

// r is the pane's client area. Rows are drawn from top until one would start below the inner area,
// and the clip region keeps text off the border and bar.
void ListBoxData::paint(Object*, ControlState& c, platform::DcId dc, const platform::Rect& r) {
    theme::sunken_edge(dc, r);
    platform::Rect area = inside(r);
    platform::fill_rect(dc, area, theme::window_back);
    platform::set_clip_region(dc, platform::Region(area));
    platform::select_font(dc, font());
    platform::set_background_mode(dc, platform::BackgroundMode::transparent);
    platform::set_text_align(dc, platform::TextAlign::left | platform::TextAlign::top);
    int32_t h = row_height();
    std::vector<int32_t> edges = column_edges(area.left, area.width());
    bool focused = platform::focus_window() == c.pane;
    // Selected rows use the selection colours when both the control and its pane are enabled, and
    // the shadow and face colours otherwise.
    bool enabled = c.enabled && platform::is_enabled(c.pane);
    for (int32_t row = top; row < count() && (row - top) * h < area.height(); ++row) {
        platform::Rect line = {area.left, area.top + (row - top) * h, area.right,
                               area.top + (row - top + 1) * h};
        bool selected = selection.contains(row);
        if (selected)
            platform::fill_rect(dc, line, enabled ? theme::selection : theme::shadow);
        platform::set_text_color(dc, !enabled   ? (selected ? theme::face : theme::grey_text)
                                     : selected ? theme::selection_text
                                                : theme::text);
        // Tabs split a row into cells, one per column. Text past the last column's cell is never
        // drawn, and a row with fewer tabs leaves the later columns empty.
        std::string_view text = rows[size_t(row)];
        for (size_t col = 0; col + 1 < edges.size(); ++col) {
            size_t tab = text.find('\t');
            std::string_view cell = text.substr(0, tab);
            platform::Rect box = {edges[col] + kTextInset, line.top + 1, edges[col + 1] - 1,
                                  line.bottom};
            platform::draw_text_box(dc, box, cell, 0);
            if (tab == std::string_view::npos)
                break;
            text.remove_prefix(tab + 1);
        }
        if (focused && row == caret)
            theme::focus_rect(dc, line);
    }
    // With no caret yet, the focus rectangle goes on the first row's slot, so focus shows even on
    // an empty list.
    if (focused && caret < 0)
        theme::focus_rect(dc, {area.left, area.top, area.right, area.top + h});
    // The clip is cleared so later drawing on the same dc is not confined to the inner area.
    platform::clear_clip(dc);
}

// A new font changes row_height and so the number of rows that fit, so the bar's page and the
// limit on top are refreshed before repainting.
void ListBoxData::font_changed(Object*, ControlState& c) {
    sync_bar(c, *this);
    changed(c);
}

// The row under a point of the pane, or -1 below the last row.
int32_t row_at(ListBoxData& d, ControlState& c, int32_t y) {
    // Uses the pane's current client rect; a point above the inner area, on the border, also gives
    // -1.
    platform::Rect area = d.inside(platform::client_rect(c.pane));
    if (y < area.top)
        return -1;
    int32_t row = d.top + (y - area.top) / d.row_height();
    return row < d.count() ? row : -1;
}

// Moves from the caret, or from the lowest selected row when there is no caret; from is -1 when
// neither exists. Up and down then go to row 0, and page down goes to the end of the first page.
// Page moves step one row less than a page, so the old row stays in view. select_by_user clamps
// every target, and any other key returns false, unhandled.
bool on_key(Object* list, ControlState& c, ListBoxData& d, uint32_t vk) {
    int32_t shown = d.visible_rows(c);
    int32_t from = d.caret >= 0 ? d.caret : d.selection.lowest();
    int32_t to;
    switch (vk) {
    case key::up:
        to = from < 0 ? 0 : from - 1;
        break;
    case key::down:
        to = from < 0 ? 0 : from + 1;
        break;
    case key::page_up:
        to = from - (shown - 1);
        break;
    case key::page_down:
        to = from < 0 ? shown - 1 : from + (shown - 1);
        break;
    case key::home:
        to = 0;
        break;
    case key::end:
        to = d.count() - 1;
        break;
    default:
        return false;
    }
    select_by_user(list, c, d, to);
    return true;
}

// Line steps move top by 1 and page steps by the number of rows shown; the thumb codes take the
// bar's position. Bottom passes count, which sync_bar pulls back to the last full page. Other
// codes are ignored.
void on_scroll(ControlState& c, ListBoxData& d, uint32_t code, int32_t position) {
    namespace scroll = controls::scroll;
    int32_t shown = d.visible_rows(c);
    switch (code) {
    case scroll::line_up:
        scroll_to(c, d, d.top - 1);
        break;
    case scroll::line_down:
        scroll_to(c, d, d.top + 1);
        break;
    case scroll::page_up:
        scroll_to(c, d, d.top - shown);
        break;
    case scroll::page_down:
        scroll_to(c, d, d.top + shown);
        break;
    case scroll::thumb_track:
    case scroll::thumb_position:
        scroll_to(c, d, position);
        break;
    case scroll::top:
        scroll_to(c, d, 0);
        break;
    case scroll::bottom:
        scroll_to(c, d, d.count());
        break;
    default:
        break;
    }
}

// Returns true when the message is fully handled here. Size, focus and unlisted messages return
// false after any local work.
bool ListBoxData::handle(Object* list, ControlState& c, const platform::Message& m,
                         int32_t& result) {
    using namespace platform::msg;
    result = 0;
    switch (m.kind) {
    case left_down:
    case left_double: {
        // A click on a disabled list is swallowed, with no focus or selection change.
        if (!c.enabled)
            return true;
        // Focus is taken even when the click misses every row.
        platform::set_focus(c.pane);
        int32_t row = row_at(*this, c, m.y);
        if (row >= 0)
            select_by_user(list, c, *this, row);
        // DoubleClick comes after the clicked row's selection and its Change, and only when a row
        // was hit.
        if (m.kind == left_double && row >= 0 && !window_closing(c))
            raise_event(list, Event::DoubleClick);
        return true;
    }
    case key_down:
        return c.enabled && on_key(list, c, *this, m.wparam);
    case wheel:
        // Each 120-unit wheel notch scrolls 3 rows, and a positive delta moves the view up;
        // sync_bar clamps the result.
        scroll_to(c, *this, top - m.lparam / 120 * kWheelRows);
        return true;
    case scroll:
        on_scroll(c, *this, m.wparam, m.lparam);
        return true;
    case size:
        // m.x and m.y carry the new client width and height, matching the bar rectangle
        // create_pane uses.
        if (bar)
            platform::set_window_rect(bar,
                                      {m.x - kEdge - kBarWidth, kEdge, m.x - kEdge, m.y - kEdge});
        sync_bar(c, *this);
        return false;
    case set_focus:
    case kill_focus:
        changed(c);
        return false; // GotFocus / LostFocus from the generic pane
    default:
        return false;
    }
}

// ---- Entries and properties ---------------------------------------------------

int32_t selection_of(Object* list) {
    ListBoxData* d = data(list);
    ControlState* c = control_state(list);
    return d && c && c->pane ? d->selection.lowest() : -1;
}

// Exactly `row` selected and shown, or nothing for a row out of range;
// Change once. Without a pane the selection is only stored.
void select_row(Object* list, int32_t row) {
    ListBoxData* d = data(list);
    if (!d)
        return;
    ControlState* c = control_state(list);
    // Remembered so create_pane can select it once the rows exist; a row that already exists is
    // also selected now.
    if (!c->pane)
        d->stored_row = row;
    if (row < 0 || row >= d->count()) {
        d->selection.clear();
    } else {
        d->selection.select_only(row);
        d->caret = row;
    }
    if (!c->pane)
        return;
    if (row >= 0 && row < d->count())
        show_row(*c, *d, row);
    changed(*c);
    raise_change(list, *d);
}

// Returns one word per property: strings as new string words and HasHeading as 0 or 1. Without
// list data every field gives 0 except ListIndex, which gives -1.
uint32_t field_getter(Object* list, int32_t field) {
    ListBoxData* d = data(list);
    if (!d)
        return field == kListIndex ? uint32_t(-1) : 0;
    switch (field) {
    case kInitialValue:
        return new_string_word(d->initial_value);
    case kColumnCount:
        return uint32_t(d->column_count);
    case kColumnWidths:
        return new_string_word(d->column_widths);
    case kHasHeading:
        return d->has_heading;
    case kListIndex:
        return uint32_t(selection_of(list));
    case kListCount:
        return uint32_t(d->count());
    default:
        return 0;
    }
}

void field_setter(Object* list, int32_t field, uint32_t value) {
    ListBoxData* d = data(list);
    if (!d)
        return;
    ControlState* c = control_state(list);
    switch (field) {
    case kInitialValue:
        set_rows(c, *d, text_of(value));
        break;
    case kColumnCount:
        // The word is read as signed, and zero or negative counts become 1.
        d->column_count = std::max(1, int32_t(value));
        changed(*c);
        break;
    case kColumnWidths:
        d->column_widths = text_of(value);
        changed(*c);
        break;
    case kHasHeading:
        // Only the low byte of the word is taken as the boolean.
        d->has_heading = value & 0xFF;
        break;
    case kListIndex:
        // The word is read as signed, so -1 clears the selection.
        select_row(list, int32_t(value));
        break;
    default:
        break;
    }
}

// The last member of each entry picks the case in field_getter and field_setter; ListCount has no
// setter.
const PropertyDeclaration kProperties[] = {
    {0, "InitialValue", PropertyType::string, field_getter, field_setter, kInitialValue},
    {0, "ColumnCount", PropertyType::integer, field_getter, field_setter, kColumnCount},
    {0, "ColumnWidths", PropertyType::string, field_getter, field_setter, kColumnWidths},
    {0, "HasHeading", PropertyType::boolean, field_getter, field_setter, kHasHeading},
    {0, "ListIndex", PropertyType::integer, field_getter, field_setter, kListIndex},
    {kReadOnly, "ListCount", PropertyType::integer, field_getter, nullptr, kListCount},
    QM_TEXT_PROPERTIES,
};

// Creates a focusable drawn pane with a scroll bar in the right strip inside the border. It then
// restores a ListIndex stored before the pane existed, when nothing is selected and the row still
// exists, syncs the bar and scrolls the lowest selected row into view.
platform::WindowId create_pane(Object* list, platform::WindowId parent,
                               const platform::Rect& bounds) {
    ListBoxData* d = data(list);
    ControlState* c = control_state(list);
    if (!d || !c)
        return 0;
    platform::WindowId pane = create_drawn_pane(parent, bounds, platform::style::focusable);
    if (!pane)
        return 0;
    controls::ControlSpec spec;
    spec.parent = pane;
    spec.rect = {bounds.width() - kEdge - kBarWidth, kEdge, bounds.width() - kEdge,
                 bounds.height() - kEdge};
    std::string error;
    d->bar = controls::create_scroll_bar(spec, true, error);
    c->pane = pane; // for the sizes below; creation sets it again
    if (d->selection.empty() && d->stored_row >= 0 && d->stored_row < d->count()) {
        d->selection.select_only(d->stored_row);
        d->caret = d->stored_row;
    }
    sync_bar(*c, *d);
    if (int32_t row = d->selection.lowest(); row >= 0)
        show_row(*c, *d, row);
    return pane;
}

} // namespace

// Registers the Listbox class, giving each control a fresh ListBoxData, the property table and the
// pane operations, with focus accepted and arrow keys kept by the control.
void install_list_box() {
    g_class = ui_class("Listbox");
    register_control_data(g_class, [] { return static_cast<ControlData*>(new ListBoxData); });
    declare_properties(g_class, kProperties);
    ControlOps ops;
    ops.create_pane = create_pane;
    ops.accepts_focus = true;
    ops.keeps_arrow_keys = true;
    register_control_ops(g_class, ops);
}

} // namespace rt::ui

using namespace rt;
using namespace rt::ui;

// Plain entry points for ListIndex, with the same -1 and range rules as the property.
extern "C" int32_t listSelectionGetter(Object* list, int32_t) {
    return selection_of(list);
}

extern "C" void listSelectionSetter(Object* list, int32_t, int32_t row) {
    select_row(list, row);
}

// Adds the row to or removes it from the selection; Change once. Rows out
// of range are ignored.
extern "C" void listSetSelected(Object* list, int32_t row, bool selected) {
    ListBoxData* d = data(list);
    if (!d || row < 0 || row >= d->count())
        return;
    if (selected)
        d->selection.add(row);
    else
        d->selection.remove(row);
    ControlState* c = control_state(list);
    // Without a pane the selection changes silently. With one, Change is raised even when the row
    // was already in the requested state.
    if (!c->pane)
        return;
    changed(*c);
    raise_change(list, *d);
}
