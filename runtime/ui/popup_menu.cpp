// Pop-up menus: a native drop-down list combo box holding the InitialValue
// rows. Choosing a row, or setting ListIndex, raises Change; not again
// while a Change handler runs.
#include "platform/controls/controls.h"
#include "runtime/objects/objects.h"
#include "runtime/ui/control_class_entries.h"
#include "runtime/ui/control_classes.h"
#include "runtime/ui/control_kit.h"
#include "runtime/ui/ui.h"

namespace rt::ui {
namespace {

namespace controls = platform::controls;

// These numbers are the parameters that the declarations pass to the shared accessors:
// InitialValue is 460, ListIndex 461 and ListCount 462.
enum Field : int32_t { kInitialValue = 460, kListIndex, kListCount };

// Holds the InitialValue text, the rows split from it, the row chosen before a pane exists, and
// the guard flag that raise_guarded uses for Change.
struct PopupMenuData : ControlData {
    std::string initial_value;
    std::vector<std::string> rows;
    int32_t list_index = -1; // the row before the pane exists
    bool in_change = false;

    // Keeps the combo's font in step when the text properties change.
    void font_changed(Object*, ControlState& c) override {
        controls::set_control_font(c.pane, text.spec());
    }
};

ClassRecord* g_class = nullptr;

// A null result means the object carries no pop-up menu data; every caller returns early on it.
PopupMenuData* data(Object* popup) {
    return data_of<PopupMenuData>(popup, g_class);
}

void raise_change(Object* popup, PopupMenuData& d) {
    ControlState* c = control_state(popup);
    // No Change is raised while the control's window is closing.
    if (c && !window_closing(*c))
        raise_guarded(popup, Event::Change, d.in_change);
}

// The list is rebuilt from scratch and the stored index is reapplied, so a new InitialValue keeps
// the same row number selected.
void fill(platform::WindowId combo, const PopupMenuData& d) {
    controls::combo_clear(combo);
    for (const std::string& row : d.rows)
        controls::combo_add(combo, row);
    controls::combo_set_selection(combo, d.list_index);
}

int32_t selection_of(Object* popup) {
    PopupMenuData* d = data(popup);
    ControlState* c = control_state(popup);
    // Reads the live combo selection. Without a pane it reports -1, even when a row was stored
    // from the description.
    return d && c && c->pane ? controls::combo_selection(c->pane) : -1;
}

// With a pane: the row is selected (a row out of range clears the
// selection) and Change is raised; without: the row is kept for creation.
void select_row(Object* popup, int32_t row) {
    PopupMenuData* d = data(popup);
    if (!d)
        return;
    ControlState* c = control_state(popup);
    if (!c->pane) {
        // Before creation the row is stored unchecked; fill applies it when create_pane builds the
        // combo.
        d->list_index = row; // the rows may come later in the description
        return;
    }
    // With 3 rows, row 1 selects the second row, while row 3 or -2 becomes -1 and clears the
    // selection.
    d->list_index = row >= 0 && row < int32_t(d->rows.size()) ? row : -1;
    controls::combo_set_selection(c->pane, d->list_index);
    // Change is raised even when the row is already selected.
    raise_change(popup, *d);
}

uint32_t field_getter(Object* popup, int32_t field) {
    PopupMenuData* d = data(popup);
    // Without data, ListIndex reads as -1 and the other fields read as 0.
    if (!d)
        return field == kListIndex ? uint32_t(-1) : 0;
    switch (field) {
    case kInitialValue:
        return new_string_word(d->initial_value);
    case kListIndex:
        return uint32_t(selection_of(popup));
    case kListCount:
        return uint32_t(d->rows.size());
    default:
        return 0;
    }
}

void field_setter(Object* popup, int32_t field, uint32_t value) {
    PopupMenuData* d = data(popup);
    if (!d)
        return;
    ControlState* c = control_state(popup);
    switch (field) {
    case kInitialValue:
        d->initial_value = text_of(value);
        // Replacing InitialValue replaces every row and, once a pane exists, refills the combo.
        d->rows = split_rows(d->initial_value);
        if (c->pane)
            fill(c->pane, *d);
        break;
    case kListIndex:
        select_row(popup, int32_t(value));
        break;
    default:
        break;
    }
}

// ListCount is declared read-only, so descriptions cannot set it.
const PropertyDeclaration kProperties[] = {
    {0, "InitialValue", PropertyType::string, field_getter, field_setter, kInitialValue},
    {0, "ListIndex", PropertyType::integer, field_getter, field_setter, kListIndex},
    {kReadOnly, "ListCount", PropertyType::integer, field_getter, nullptr, kListCount},
    QM_TEXT_PROPERTIES,
};

// The combo is built with its font first, then the rows and stored selection. On failure it
// returns 0 and drops the error text.
platform::WindowId create_pane(Object* popup, platform::WindowId parent,
                               const platform::Rect& bounds) {
    PopupMenuData* d = data(popup);
    if (!d)
        return 0;
    controls::ControlSpec spec;
    spec.parent = parent;
    spec.rect = bounds;
    std::string error;
    platform::WindowId pane = controls::create_combo_box(spec, error);
    if (!pane)
        return 0;
    controls::set_control_font(pane, d->text.spec());
    fill(pane, *d);
    return pane;
}

// The user picked another row.
int32_t notify(Object* popup, const platform::Message& m) {
    if (notify_focus(popup, m))
        return 0;
    PopupMenuData* d = data(popup);
    ControlState* c = control_state(popup);
    // Only the combo's selection-changed command matters here.
    if (!d || !c || !c->pane || m.kind != platform::msg::command ||
        m.lparam != controls::notify::selection_changed)
        return 0;
    // list_index follows the pane before Change is raised, so handlers see the new row.
    d->list_index = controls::combo_selection(c->pane);
    raise_change(popup, *d);
    return 0;
}

} // namespace

// Registers the data factory, the property table and the pane operations; the combo takes focus
// and keeps arrow keys.
void install_popup_menu() {
    g_class = ui_class("PopupMenu");
    register_control_data(g_class, [] { return static_cast<ControlData*>(new PopupMenuData); });
    declare_properties(g_class, kProperties);
    ControlOps ops;
    ops.create_pane = create_pane;
    ops.notify = notify;
    ops.accepts_focus = true;
    ops.keeps_arrow_keys = true;
    register_control_ops(g_class, ops);
}

} // namespace rt::ui

using namespace rt;
using namespace rt::ui;

// C entry points share selection_of and select_row; their middle argument is ignored.
extern "C" int32_t RuntimePopupSelectionGetter(Object* popup, int32_t) {
    return selection_of(popup);
}

extern "C" void RuntimePopupSelectionSetter(Object* popup, int32_t, int32_t row) {
    select_row(popup, row);
}
