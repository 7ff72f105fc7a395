// A headless platform per test, a dialog-like parent window that records
// what its controls report, and input helpers that go through the same
// entries a backend uses.
#pragma once

#include "platform/backend.h"
#include "platform/controls/controls.h"
#include "platform/menus/menus.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// One report a parent received: a command (control notification or menu
// choice), a scroll request, or a menu about to open.
struct Note {
    uint32_t kind = 0;  // platform::msg::command / scroll / init_menu
    uint32_t what = 0;  // command: control id or menu command; scroll: request code
    int32_t detail = 0; // command: notification code; scroll: position
    bool operator==(const Note&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Note& n) {
    return os << "{" << n.kind << ", " << n.what << ", " << n.detail << "}";
}

inline Note command(uint32_t id, int32_t code) {
    return {platform::msg::command, id, code};
}
inline Note scrolled(uint32_t code, int32_t position) {
    return {platform::msg::scroll, code, position};
}
inline Note menu_opens() {
    return {platform::msg::init_menu, 0, 0};
}

class UiTest : public ::testing::Test {
  public: // table cases reach the fixture through a reference
    platform::WindowId top = 0;
    std::vector<Note> notes;
    bool record_focus = false; // focus notifications are left out unless asked for
    bool forward_menu_keys = false;
    std::function<void()> on_timer; // runs once when the dialog window's timer 99 fires

    void SetUp() override {
        setenv("QUILLMOOR_PLATFORM", "headless", 1);
        unsetenv("QUILLMOOR_SCRIPT");
        setenv("QUILLMOOR_AUDIO", "none", 1);
        std::string error;
        ASSERT_TRUE(platform::initialize(error)) << error;
        platform::WindowSpec spec;
        spec.rect = platform::make_rect(100, 100, 320, 240);
        spec.title = "test dialog";
        spec.styles = platform::style::visible | platform::style::caption;
        spec.background = platform::rgb(192, 192, 192);
        spec.proc = [this](const platform::Message& m) { return record(m); };
        top = platform::create_window(spec, error);
        ASSERT_NE(top, 0u) << error;
        platform::set_active_window(top);
        drain();
    }
    void TearDown() override { platform::shutdown(); }

    int32_t record(const platform::Message& m) {
        using namespace platform;
        if (m.kind == msg::command) {
            const bool focus_note =
                m.lparam == controls::notify::set_focus || m.lparam == controls::notify::kill_focus;
            if (record_focus || !focus_note || m.x == 0)
                notes.push_back({m.kind, m.wparam, m.lparam});
        } else if (m.kind == msg::scroll) {
            notes.push_back({m.kind, m.wparam, m.lparam});
        } else if (m.kind == msg::init_menu) {
            notes.push_back({m.kind, 0, 0});
        } else if (m.kind == msg::timer && m.wparam == 99) {
            kill_timer(m.window, 99);
            if (auto act = std::exchange(on_timer, nullptr))
                act();
        } else if (forward_menu_keys && (m.kind == msg::key_down || m.kind == msg::key_up)) {
            if (menus::menu_key(m.window, m.kind, m.wparam))
                return 1;
        }
        return default_window_proc(m);
    }

    // Dispatches everything queued now (no waiting).
    void drain() {
        platform::Message m;
        for (int i = 0; i < 10000 && platform::peek_message(m); ++i) {
            if (m.kind == platform::msg::quit)
                return;
            platform::dispatch_message(m);
        }
    }

    // The frame point of a point in a window's client area.
    platform::Point frame_point(platform::WindowId w, platform::Point client) {
        platform::WindowId t = platform::top_level_of(w);
        platform::Point s = platform::client_to_screen(w, client);
        platform::Rect r = platform::window_rect(t);
        return {s.x - r.left, s.y - r.top + platform::frame_band(t)};
    }
    void press(platform::WindowId w, platform::Point p, int button = 0) {
        platform::backend::input_mouse_button(platform::top_level_of(w), frame_point(w, p), button,
                                              true);
        drain();
    }
    void release(platform::WindowId w, platform::Point p, int button = 0) {
        platform::backend::input_mouse_button(platform::top_level_of(w), frame_point(w, p), button,
                                              false);
        drain();
    }
    void move(platform::WindowId w, platform::Point p) {
        platform::backend::input_mouse_move(platform::top_level_of(w), frame_point(w, p));
        drain();
    }
    void click(platform::WindowId w, platform::Point p) {
        press(w, p);
        release(w, p);
    }
    void key(uint32_t vk) {
        platform::backend::input_key(vk, true, false);
        drain();
        platform::backend::input_key(vk, false, false);
        drain();
    }
    void type(uint32_t code_point) {
        platform::backend::input_text(code_point);
        drain();
    }

    platform::controls::ControlSpec spec(platform::Rect r, std::string text, uint32_t id) {
        platform::controls::ControlSpec s;
        s.parent = top;
        s.rect = r;
        s.text = std::move(text);
        s.id = id;
        return s;
    }
};
