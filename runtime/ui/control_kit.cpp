/*
 * Per-class control data is registered as a maker, found along the superclass chain, made on the
 * first control_data call and freed through free_data with the control. Runtime-drawn panes send
 * paint and other messages to that data's virtual paint and handle, falling back to the generic
 * pane procedure. The text-style properties edit the data's TextStyle and drop its cached font,
 * telling the class through font_changed while a pane exists. Guarded event raising, focus and
 * colour notifications, "&" accelerators keyed by control, and property-word conversions round out
 * what the control classes call.
 */
#include "runtime/ui/control_kit.h"

#include "platform/controls/controls.h"
#include "platform/controls/theme.h"
#include "runtime/core/core.h"
#include "runtime/objects/objects.h"
#include "runtime/ui/ui.h"
#include "runtime/ui/windows.h"

#include <unordered_map>

namespace rt::ui {
namespace {

// One maker per class record, looked up by maker_of along the superclass chain.
std::unordered_map<const ClassRecord*, ControlDataMaker> g_makers;

// Also serves as the marker in free_class_data by which control_data knows the class data is a
// ControlData it made.
void free_data(void* data) {
    delete static_cast<ControlData*>(data);
}

ControlDataMaker maker_of(const ClassRecord* cls) {
    for (; cls; cls = cls->superclass) {
        auto found = g_makers.find(cls);
        if (found != g_makers.end())
            return found->second;
    }
    return nullptr;
}

int32_t drawn_pane_proc(const platform::Message& m) {
    Object* control = control_of_pane(m.window);
    ControlState* c = control_state(control);
    ControlData* data = c ? control_data(control) : nullptr;
    // Panes whose control has no class data are handled entirely by the generic pane procedure.
    if (!data)
        return pane_proc(m);
    if (m.kind == platform::msg::paint) {
        platform::PaintInfo info;
        // When begin_paint fails nothing is painted and the message counts as handled.
        if (!platform::begin_paint(m.window, info))
            return 0;
        if (c->visible && !window_closing(*c)) {
            // The reference keeps the control alive while its data paints, even if a handler
            // called from there releases it.
            RuntimeLockObject(control);
            data->paint(control, *c, info.dc, platform::client_rect(m.window));
            RuntimeUnlockObject(control);
        }
        // Painting may have destroyed the pane, so end_paint is only called on a window that still
        // exists.
        if (platform::is_window(m.window))
            platform::end_paint(m.window, info);
        return 0;
    }
    // The enable message is still offered to the data below after the invalidate.
    if (m.kind == platform::msg::enable)
        platform::invalidate(m.window); // drawn greyed or not
    int32_t result = 0;
    RuntimeLockObject(control);
    bool handled = data->handle(control, *c, m, result);
    RuntimeUnlockObject(control);
    return handled ? result : pane_proc(m);
}

} // namespace

// Starts from the theme's default font; the face is replaced only when font_face_for gives a
// non-empty name and the height only when size is above 0, while weight is always 700 or 400.
platform::FontSpec TextStyle::spec() const {
    platform::FontSpec s = platform::theme::default_font();
    std::string face = font_face_for(font);
    if (!face.empty())
        s.face = face;
    if (size > 0)
        s.pixel_height = size;
    s.weight = bold ? 700 : 400;
    s.italic = italic;
    s.underline = underline;
    return s;
}

ControlData::~ControlData() {
    forget_font();
    // An empty caption has no accelerator, so this only removes the control's existing one.
    set_control_accelerator(owner, "", nullptr);
}

// Creation is attempted once until forget_font; a failed attempt leaves m_font at 0, and the
// theme's default font is returned until the next change.
platform::FontId ControlData::font() {
    if (!m_font_made) {
        std::string error;
        m_font = platform::create_font(text.spec(), error);
        m_font_made = true;
    }
    return m_font ? m_font : platform::theme::default_font_handle();
}

void ControlData::forget_font() {
    if (m_font)
        platform::release_font(m_font);
    m_font = 0;
    m_font_made = false;
}

void register_control_data(const ClassRecord* cls, ControlDataMaker make) {
    g_makers[cls] = make;
}

ControlData* control_data(Object* control) {
    ControlState* c = control_state(control);
    if (!c)
        return nullptr;
    // The data is made on the first call for a control whose class chain registered a maker; owner
    // is set to that control.
    if (!c->class_data) {
        ControlDataMaker make = maker_of(control->cls);
        if (!make)
            return nullptr;
        ControlData* data = make();
        data->owner = control;
        c->class_data = data;
        c->free_class_data = free_data;
    }
    // Class data installed with another free function is not a ControlData, so nullptr is returned
    // for it.
    return c->free_class_data == free_data ? static_cast<ControlData*>(c->class_data) : nullptr;
}

uint32_t text_field_getter(Object* control, int32_t field) {
    ControlData* d = control_data(control);
    if (!d)
        return 0;
    switch (field) {
    case kTextFont:
        return new_string_word(d->text.font);
    case kTextSize:
        return uint32_t(d->text.size);
    case kTextBold:
        return d->text.bold;
    case kTextItalic:
        return d->text.italic;
    case kTextUnderline:
        return d->text.underline;
    default:
        return 0;
    }
}

void text_field_setter(Object* control, int32_t field, uint32_t value) {
    ControlData* d = control_data(control);
    if (!d)
        return;
    bool flag = value & 0xFF;
    switch (field) {
    case kTextFont:
        d->text.font = text_of(value);
        break;
    case kTextSize:
        d->text.size = int32_t(value);
        break;
    case kTextBold:
        d->text.bold = flag;
        break;
    case kTextItalic:
        d->text.italic = flag;
        break;
    case kTextUnderline:
        d->text.underline = flag;
        break;
    // Unknown fields return here, before the cached font is dropped.
    default:
        return;
    }
    // Every known field drops the font so the next font() call rebuilds it, and a class with a
    // pane hears of it through font_changed.
    d->forget_font();
    ControlState* c = control_state(control);
    if (c && c->pane)
        d->font_changed(control, *c);
}

platform::WindowId create_drawn_pane(platform::WindowId parent, const platform::Rect& bounds,
                                     uint32_t extra_styles) {
    platform::WindowSpec spec;
    spec.parent = parent;
    spec.rect = bounds;
    // The pane is always visible, plus whatever styles the caller adds.
    spec.styles = platform::style::visible | extra_styles;
    spec.proc = drawn_pane_proc;
    std::string error;
    return platform::create_window(spec, error);
}

// busy is set before the event and cleared after it, so a raise with the same guard from inside
// the handler returns false; the lock keeps the control alive while the handler runs.
bool raise_guarded(Object* control, Event e, bool& busy) {
    if (busy)
        return false;
    busy = true;
    RuntimeLockObject(control);
    raise_event(control, e);
    busy = false;
    RuntimeUnlockObject(control);
    return true;
}

bool notify_focus(Object* control, const platform::Message& m) {
    namespace notify = platform::controls::notify;
    // Other messages give false; a focus message for a control without state is still consumed
    // (true) but raises nothing.
    if (m.kind != platform::msg::command ||
        (m.lparam != notify::set_focus && m.lparam != notify::kill_focus))
        return false;
    ControlState* c = control_state(control);
    if (!c)
        return true;
    bool gained = m.lparam == notify::set_focus;
    // Only a gain updates the window's focused pane; a loss leaves it as it was.
    if (WindowState* w = window_state(c->window); w && gained)
        w->focused_pane = c->pane;
    RuntimeLockObject(control);
    raise_event(control, gained ? Event::GotFocus : Event::LostFocus);
    RuntimeUnlockObject(control);
    return true;
}

bool answer_color(Object* control, const platform::Message& m, int32_t& result) {
    if (m.kind != platform::msg::control_color)
        return false;
    uint32_t color;
    // The colour is masked to its low 24 bits and marked with control_color_set: 0xFF336699
    // becomes control_color_set | 0x336699. Without a back colour the result is 0.
    result = window_back_color(control, color)
                 ? int32_t(platform::controls::control_color_set | (color & 0xFFFFFF))
                 : 0;
    return true;
}

bool window_closing(const ControlState& c) {
    WindowState* w = window_state(c.window);
    // A control whose window state is gone counts as closing.
    return !w || w->closing;
}

std::string accelerator_of(std::string_view caption) {
    // Only the first marker counts, and a "&" in the last position is ignored because the loop
    // stops one short of the end. Example: "Save && &quit" skips the "&&" and yields "Alt+Q"; "&
    // x" yields an empty string.
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        char k = caption[i + 1];
        if (k == '&') {
            ++i;
            continue;
        }
        if (k == ' ')
            return {};
        // Only ASCII lowercase letters are raised to uppercase; digits and other characters stay
        // as they are.
        if (k >= 'a' && k <= 'z')
            k = char(k - 32);
        return std::string("Alt+") + k;
    }
    return {};
}

namespace {

struct AcceleratorTarget {
    Object* control;
    bool (*run)(Object*);
};
// One target per control. The address of the stored target is the accelerator's context;
// unordered_map keeps element addresses stable across rehashing, so it stays valid until the entry
// is erased.
std::unordered_map<Object*, AcceleratorTarget> g_targets;

bool run_accelerator(void* context) {
    auto* target = static_cast<AcceleratorTarget*>(context);
    ControlState* c = control_state(target->control);
    // Without a pane the control's window is closed (and may be gone).
    WindowState* w = c && c->pane ? window_state(c->window) : nullptr;
    // The accelerator acts only while its control's window is the platform's active window;
    // otherwise it returns false without running.
    if (!w || !w->native || platform::active_window() != w->native)
        return false;
    return target->run(target->control);
}

} // namespace

void set_control_accelerator(Object* control, std::string_view caption, bool (*run)(Object*)) {
    auto found = g_targets.find(control);
    // The old accelerator is removed before its target is erased, so no registered accelerator is
    // left pointing at an erased target.
    if (found != g_targets.end()) {
        remove_accelerators(&found->second);
        g_targets.erase(found);
    }
    std::string shortcut = accelerator_of(caption);
    // With no shortcut in the caption or a null control, the call only removes the old
    // accelerator.
    if (shortcut.empty() || !control)
        return;
    AcceleratorTarget& target = g_targets[control];
    target = {control, run};
    add_accelerator(shortcut, run_accelerator, &target);
}

// The word is read as a String pointer.
std::string text_of(uint32_t string_word) {
    return std::string(string_view_of(pointer_of<String>(string_word)));
}

uint32_t new_string_word(std::string_view text) {
    return word_of(make_string(text));
}

// Empty text gives no rows, while a trailing break gives a final empty row: "a\r" gives {"a", ""}
// and "a\r\nb" gives {"a", "b"}.
std::vector<std::string> split_rows(std::string_view text) {
    std::vector<std::string> rows;
    if (text.empty())
        return rows;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\r' && text[i] != '\n')
            continue;
        rows.emplace_back(text.substr(start, i - start));
        // CR LF ends one row, not two.
        if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    return rows;
}

} // namespace rt::ui
