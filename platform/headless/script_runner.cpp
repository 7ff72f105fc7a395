// Runs the commands of the input script as the virtual clock reaches them:
// pointer and key commands become native input, the others act at once.
#include "platform/base/printable_text.h"
#include "platform/draw/bitmap_store.h"
#include "platform/headless/headless_state.h"

#include <cstdio>

namespace platform::headless {

namespace {

// Script Y counts from the top of the client area. The height of the window's frame band, such as
// a shown menu bar, is added so that the point lands below that band.
Point frame_point(WindowId w, int32_t x, int32_t y) {
    return {x, add_saturated(y, frame_band(w))};
}

// Modifiers go down before the key and come up after it: ctrl down, S down, S up, ctrl up. down
// and up pick which half runs, which lets keydown and keyup split a press.
void press_key(uint32_t vk, uint32_t modifiers, bool down, bool up) {
    static const struct {
        uint32_t bit;
        uint32_t key;
    } k_mods[] = {{mod::shift, key::left_shift},
                  {mod::control, key::left_control},
                  {mod::alt, key::left_alt}};
    if (down) {
        for (const auto& m : k_mods) {
            if (modifiers & m.bit)
                backend::input_key(m.key, true, false);
        }
        backend::input_key(vk, true, false);
    }
    if (up) {
        backend::input_key(vk, false, false);
        for (const auto& m : k_mods) {
            if (modifiers & m.bit)
                backend::input_key(m.key, false, false);
        }
    }
}

// Key presses and the typed characters of a text.
void type_text(const std::string& text) {
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        uint32_t vk = key_by_name(std::string_view(&ch, 1));
        if (c == ' ')
            vk = key::space;
        bool shift = c >= 'A' && c <= 'Z';
        if (vk)
            press_key(vk, shift ? mod::shift : 0, true, false);
        backend::input_text(c);
        if (vk)
            press_key(vk, shift ? mod::shift : 0, false, true);
    }
}

// The pointer moves first, so presses and the wheel arrive at the named point. A double click is
// two full press-release pairs at that same point.
void pointer(const Command& c, WindowId w) {
    Point p = frame_point(w, c.x, c.y);
    backend::input_mouse_move(w, p);
    switch (c.kind) {
    case CommandKind::down:
        backend::input_mouse_button(w, p, c.button, true);
        break;
    case CommandKind::up:
        backend::input_mouse_button(w, p, c.button, false);
        break;
    case CommandKind::click:
        backend::input_mouse_button(w, p, c.button, true);
        backend::input_mouse_button(w, p, c.button, false);
        break;
    case CommandKind::double_click:
        for (int i = 0; i < 2; ++i) {
            backend::input_mouse_button(w, p, c.button, true);
            backend::input_mouse_button(w, p, c.button, false);
        }
        break;
    case CommandKind::wheel:
        backend::input_mouse_wheel(w, p, c.button);
        break;
    default:
        break;
    }
}

void take_snapshot(const Command& c, WindowId w) {
    backend::update_all_windows();
    // An unset snapshot folder means the current directory. ".png" is appended unless the name
    // already ends with it, so "main" becomes "./main.png".
    std::string dir = hstate().settings.snapshot_dir.empty() ? "." : hstate().settings.snapshot_dir;
    std::string name = c.text;
    if (name.size() < 4 || name.substr(name.size() - 4) != ".png")
        name += ".png";
    std::string error;
    if (!snapshot(w, dir + "/" + name, error))
        std::fprintf(stderr, "headless: script line %d: %s\n", c.line, error.c_str());
}

void run(const Command& c) {
    WindowId w = target_window();
    // Key, type, answer and window commands act without a target window. Any other command is
    // skipped with a message when no window is found.
    bool needs_window = c.kind != CommandKind::answer && c.kind != CommandKind::window &&
                        c.kind != CommandKind::key && c.kind != CommandKind::key_down &&
                        c.kind != CommandKind::key_up && c.kind != CommandKind::type;
    if (needs_window && !w) {
        std::fprintf(stderr, "headless: script line %d: no window to act on\n", c.line);
        return;
    }
    switch (c.kind) {
    case CommandKind::move:
    case CommandKind::down:
    case CommandKind::up:
    case CommandKind::click:
    case CommandKind::double_click:
    case CommandKind::wheel:
        pointer(c, w);
        break;
    case CommandKind::key:
        press_key(c.key, c.modifiers, true, true);
        break;
    case CommandKind::key_down:
        press_key(c.key, c.modifiers, true, false);
        break;
    case CommandKind::key_up:
        press_key(c.key, c.modifiers, false, true);
        break;
    case CommandKind::type:
        type_text(c.text);
        break;
    case CommandKind::menu:
        if (!hstate().menu_chooser || !hstate().menu_chooser(w, c.text))
            std::fprintf(stderr, "headless: script line %d: no menu item \"%s\"\n", c.line,
                         printable_text(c.text).c_str());
        break;
    case CommandKind::answer:
        // Answers queue in script order. Anything but "cancel" counts as ok, and parse_script
        // allows only those two values.
        hstate().answers.push_back(c.text == "cancel" ? MessageBoxResult::cancel
                                                      : MessageBoxResult::ok);
        break;
    case CommandKind::snapshot:
        take_snapshot(c, w);
        break;
    case CommandKind::window:
        // "front" clears the title, so target_window goes back to the active window.
        hstate().target_title = c.text == "front" ? std::string() : c.text;
        break;
    case CommandKind::close:
        backend::input_close_request(w);
        break;
    }
}

} // namespace

// Runs at most one command per call, only once the virtual clock has reached its time and only
// while that time is below the time limit. Commands due at or past the limit therefore never run.
// A command that runs resets end_rounds to zero.
bool run_due_command() {
    HeadlessState& h = hstate();
    if (h.next_command >= h.script.commands.size())
        return false;
    const Command& c = h.script.commands[h.next_command];
    if (c.time_ms > h.clock_ms || c.time_ms >= h.settings.time_limit_ms)
        return false;
    ++h.next_command;
    h.end_rounds = 0;
    run(c);
    return true;
}

// A named title must match exactly; if no top-level window has it, the result is 0 with no
// fallback. Without a title, the active window wins, then the first visible top-level window.
WindowId target_window() {
    const std::string& title = hstate().target_title;
    std::vector<WindowId> windows = top_level_windows();
    if (!title.empty()) {
        for (WindowId id : windows) {
            if (window_title(id) == title)
                return id;
        }
        return 0;
    }
    if (WindowId a = active_window())
        return a;
    for (WindowId id : windows) {
        if (is_visible(id))
            return id;
    }
    return 0;
}

bool snapshot(WindowId window, const std::string& path, std::string& error) {
    WindowId top = top_level_of(window);
    BitmapInfo info;
    if (!top || !backend::window_surface(top, info)) {
        error = "no such window";
        return false;
    }
    // A top-level window is saved whole, band included. For a child, the crop starts at the
    // child's client origin, measured from the top window's client point (0, -band). Example: a
    // child at screen (110,250) in a top window whose client origin is at (100,220) with a
    // 20-pixel band gives (10,50).
    Rect part{0, 0, info.width, info.height};
    if (top != window) {
        Point o = client_to_screen(window, {0, 0});
        Point t = client_to_screen(top, {0, -frame_band(top)});
        part = make_rect(o.x - t.x, o.y - t.y, window_rect(window).width(),
                         window_rect(window).height());
    }
    // The surface belongs to the core; a copy of its pixels is written.
    draw::Bitmap copy;
    copy.width = info.width;
    copy.height = info.height;
    copy.bpp = 32;
    copy.stride = info.stride;
    copy.pixels.assign(info.pixels, info.pixels + size_t(info.stride) * size_t(info.height));
    return draw::write_png_part(copy, part, path, error);
}

} // namespace platform::headless
