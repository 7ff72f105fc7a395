// The window tests' fixture image, loaded once, and helpers to drive the
// runtime's loop on the headless platform.
#pragma once

#include "platform/backend.h"
#include "platform/platform.h"
#include "runtime/core/core.h"
#include "runtime/objects/objects.h"
#include "runtime/ui/ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui_fixture {

enum Code {
    kOpen = 1,
    kClose,
    kCancelClose,
    kMouseDown,
    kMouseDrag,
    kMouseUp,
    kPaint,
    kResized,
    kAction,
    kKeyDown,
    kMouseEnter,
    kMouseExit,
    kMouseMove,
};

struct LogEntry {
    int event;
    rt::Object* object;
    int a, b;
    int slot_was_set;
};

struct Fixture {
    const void* records[5];
    rt::Object* slots[5];
    bool mouse_down_result;
    bool window_mouse_down_result;
    bool cancel_close;
    int count;
    LogEntry log[512];
};

enum WindowNumber { kMain, kDialog, kModal, kTimers, kPlain };

// The image, with RuntimeInit run once.
Fixture& fixture();

// One logged event in readable form: "Open CVbig", "MouseDown Wmain 3,4".
struct Seen {
    std::string text;
    bool operator==(const Seen&) const = default;
};
std::vector<std::string> log_texts(bool with_coordinates = true);
void clear_log();

// The name of a window (its class) or control (Name or Name$Index).
std::string name_of(rt::Object* object);

// Creates window `n` from its record (a new reference; the test releases).
rt::Object* create(WindowNumber n);
// Closes every window the runtime has open.
void close_all();

// One pass of the main loop that never waits and never ends the run.
void pass(int times = 1);

// The platform window of a window object.
platform::WindowId native_of(rt::Object* window);

} // namespace ui_fixture
