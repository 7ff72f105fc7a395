/*
 * Routes key_down messages for the runtime's windows through a fixed sequence, using shortcut_text
 * for key names and key_text for one-character Key texts. First the shortcut text goes to the
 * registered accelerators, then KeyDown goes to the focused control and then the window. Last come
 * the default actions: Tab and arrows move the focus, and Return and Escape push the default or
 * cancel button. The accelerator list is global and is changed only by add_accelerator and
 * remove_accelerators.
 */
#include "runtime/ui/keyboard.h"

#include "runtime/objects/objects.h"
#include "runtime/ui/events.h"
#include "runtime/ui/names.h"
#include "runtime/ui/ui.h"
#include "runtime/ui/windows.h"

#include <algorithm>

namespace rt::ui {
namespace {

namespace key = platform::key;

// run returns true when it handled the shortcut; context identifies the owner for
// remove_accelerators.
struct Accelerator {
    std::string shortcut;
    bool (*run)(void*);
    void* context;
};
std::vector<Accelerator> g_accelerators;

// Modifier and lock keys give neither a shortcut nor a Key text.
bool is_silent_key(uint32_t vk) {
    switch (vk) {
    case key::shift:
    case key::control:
    case key::alt:
    case key::pause:
    case key::caps_lock:
    case key::left_super:
    case key::right_super:
    case key::menu:
    case key::num_lock:
    case key::scroll_lock:
    case key::left_shift:
    case key::right_shift:
    case key::left_control:
    case key::right_control:
    case key::left_alt:
    case key::right_alt:
        return true;
    default:
        return false;
    }
}

// Named keys come first; keys 32-47 use the table, e.g. 37 - 32 = 5 gives "Left". F keys are
// numbered from 1, and any other key uses its unshifted key text with a single lowercase letter
// raised, so 'A' gives "A".
std::string key_name(uint32_t vk) {
    static const char* const kNames32[] = {
        "Space", "PgUp",   "PgDn",  "End",     "Home",     "Left", "Up",  "Right",
        "Down",  "Select", "Print", "Execute", "Snapshot", "Ins",  "Del", "Help"};
    switch (vk) {
    case key::backspace:
        return "Bsp";
    case key::tab:
        return "Tab";
    case key::clear:
        return "Clr";
    case key::enter:
        return "Enter";
    case key::escape:
        return "Esc";
    default:
        break;
    }
    if (vk >= 32 && vk <= 47)
        return kNames32[vk - 32];
    if (vk >= key::f1 && vk <= key::f1 + 23)
        return "F" + std::to_string(vk - key::f1 + 1);
    std::string k = key_text(vk, false);
    if (k.size() == 1 && k[0] >= 'a' && k[0] <= 'z')
        k[0] = char(k[0] - 32);
    return k;
}

// US-layout punctuation: the key and its shifted symbol.
struct Punctuation {
    uint32_t vk;
    char plain, shifted;
};
constexpr Punctuation kPunctuation[] = {
    {key::semicolon, ';', ':'},     {key::equals, '=', '+'},       {key::comma, ',', '<'},
    {key::minus, '-', '_'},         {key::period, '.', '>'},       {key::slash, '/', '?'},
    {key::backquote, '`', '~'},     {key::left_bracket, '[', '{'}, {key::backslash, '\\', '|'},
    {key::right_bracket, ']', '}'}, {key::quote, '\'', '"'},
};

Object* focused_control() {
    // The control that owns the focused pane, as control_of_pane reports it.
    return control_of_pane(platform::focus_window());
}

// Tab moves the focus to the next pane that takes it (Shift+Tab: previous).
bool move_focus(WindowState& w, bool backwards) {
    // Collects focusable controls in window order that have a pane that is visible and enabled.
    std::vector<Object*> order;
    for (Object* control : w.controls.in_order()) {
        const ControlOps* ops = control_ops(control);
        ControlState* c = control_state(control);
        if (ops && ops->accepts_focus && c && c->pane && platform::is_visible(c->pane) &&
            platform::is_enabled(c->pane))
            order.push_back(control);
    }
    if (order.empty())
        return false;
    Object* current = focused_control();
    auto it = std::find(order.begin(), order.end(), current);
    // With nothing focused, the first control is chosen, or the last one going backwards;
    // otherwise the index wraps, e.g. with 3 controls at index 0 going backwards it gives (0 + 3 -
    // 1) % 3 = 2.
    size_t i = it == order.end() ? (backwards ? order.size() - 1 : 0)
               : backwards       ? (size_t(it - order.begin()) + order.size() - 1) % order.size()
                                 : (size_t(it - order.begin()) + 1) % order.size();
    RuntimeSetFocus(order[i]);
    return true;
}

bool is_arrow(uint32_t vk) {
    return vk == key::left || vk == key::up || vk == key::right || vk == key::down;
}

// Arrows move the focus like Tab (Left and Up backwards) unless the focused
// pane uses them itself.
bool move_focus_by_arrow(WindowState& w, uint32_t vk) {
    const ControlOps* ops = control_ops(focused_control());
    // Controls such as edit fields keep the arrows, so the focus stays put.
    if (ops && ops->keeps_arrow_keys)
        return false;
    return move_focus(w, vk == key::left || vk == key::up);
}

// The first control in window order whose push_if_default accepts wins; cancel is true for Escape.
bool push_button(WindowState& w, bool cancel) {
    for (Object* control : w.controls.in_order()) {
        const ControlOps* ops = control_ops(control);
        if (ops && ops->push_if_default && ops->push_if_default(control, cancel))
            return true;
    }
    return false;
}

uint32_t word_of(const void* p) {
    return uint32_t(reinterpret_cast<uintptr_t>(p));
}

bool offer_key_down(Object* object, const std::string& text) {
    // Skips making the Key string when there is no KeyDown handler; the string is unlocked after
    // the call, and the handler's Boolean is returned.
    if (!has_handler(object, Event::KeyDown))
        return false;
    String* k = make_string(text);
    bool consumed = raise_event(object, Event::KeyDown, word_of(k));
    RuntimeUnlockString(k);
    return consumed;
}

} // namespace

// Modifiers always come in the order Ctrl, Shft, Alt, e.g. Control+Shift+S gives "Ctrl+Shft+S".
std::string shortcut_text(uint32_t vk, uint32_t modifiers) {
    if (is_silent_key(vk))
        return {};
    std::string name = key_name(vk);
    if (name.empty())
        return {};
    std::string out;
    if (modifiers & platform::mod::control)
        out += "Ctrl+";
    if (modifiers & platform::mod::shift)
        out += "Shft+";
    if (modifiers & platform::mod::alt)
        out += "Alt+";
    return out + name;
}

// Letters are lowercase unless shifted, and shifted digits use the US symbols, e.g. Shift+'2'
// gives '@'. Navigation keys give control characters, and F keys give char 200 + n, so F3 gives
// 202. Any other key that is not silent gives its virtual key as a character.
std::string key_text(uint32_t vk, bool shift) {
    static const char kShiftedDigits[] = ")!@#$%^&*(";
    if (vk >= 'A' && vk <= 'Z')
        return std::string(1, shift ? char(vk) : char(vk + 32));
    if (vk >= '0' && vk <= '9')
        return std::string(1, shift ? kShiftedDigits[vk - '0'] : char(vk));
    if (vk >= key::numpad0 && vk <= key::numpad0 + 9)
        return std::string(1, char('0' + vk - key::numpad0));
    for (const Punctuation& p : kPunctuation) {
        if (p.vk == vk)
            return std::string(1, shift ? p.shifted : p.plain);
    }
    switch (vk) {
    case key::multiply:
        return "*";
    case key::add:
        return "+";
    case key::subtract:
        return "-";
    case key::decimal:
        return ".";
    case key::divide:
        return "/";
    case key::page_up:
        return std::string(1, char(11));
    case key::page_down:
        return std::string(1, char(12));
    case key::end:
        return std::string(1, char(4));
    case key::home:
        return std::string(1, char(1));
    case key::left:
        return std::string(1, char(28));
    case key::up:
        return std::string(1, char(30));
    case key::right:
        return std::string(1, char(29));
    case key::down:
        return std::string(1, char(31));
    case key::insert:
        return std::string(1, char(5));
    case key::del:
        return std::string(1, char(127));
    default:
        break;
    }
    if (vk >= key::f1 && vk <= key::f1 + 23)
        return std::string(1, char(200 + vk - key::f1));
    if (is_silent_key(vk))
        return {};
    return std::string(1, char(vk));
}

bool filter_keyboard(const platform::Message& m) {
    if (m.kind != platform::msg::key_down)
        return false;
    Object* window = window_of_native(platform::top_level_of(m.window));
    WindowState* w = window_state(window);
    if (!w)
        return false;
    // The modifier bits arrive in the message's x field.
    uint32_t vk = m.wparam, modifiers = uint32_t(m.x);
    std::string shortcut = shortcut_text(vk, modifiers);
    if (shortcut.empty())
        return false;
    // Loops over a copy, so an accelerator's run may add or remove accelerators without breaking
    // the iteration.
    for (const Accelerator& a : std::vector<Accelerator>(g_accelerators)) {
        if (same_name(a.shortcut, shortcut) && a.run(a.context))
            return true;
    }
    // The window is locked so it stays alive while KeyDown handlers run.
    RuntimeLockObject(window);
    bool consumed = false;
    std::string text = key_text(vk, modifiers & platform::mod::shift);
    Object* focused = focused_control();
    if (focused && offer_key_down(focused, text))
        consumed = true;
    else if (offer_key_down(window, text))
        consumed = true;
    else if (WindowState* again = window_state(window)) {
        bool control_held = modifiers & platform::mod::control;
        // Ctrl+Tab is left alone, and the arrows move the focus only when no modifier is held.
        if (vk == key::tab && !control_held)
            consumed = move_focus(*again, modifiers & platform::mod::shift);
        else if (vk == key::enter)
            consumed = push_button(*again, false);
        else if (vk == key::escape)
            consumed = push_button(*again, true);
        else if (is_arrow(vk) && !modifiers)
            consumed = move_focus_by_arrow(*again, vk);
    }
    RuntimeUnlockObject(window);
    return consumed;
}

// Duplicates are allowed; accelerators added earlier are tried first.
void add_accelerator(std::string_view shortcut, bool (*run)(void*), void* context) {
    g_accelerators.push_back({std::string(shortcut), run, context});
}

void remove_accelerators(void* context) {
    // Removes every accelerator registered with this context.
    std::erase_if(g_accelerators, [context](const Accelerator& a) { return a.context == context; });
}

} // namespace rt::ui
