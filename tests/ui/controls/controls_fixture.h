// The control tests' fixture image: one window per family of controls and
// one holding every kind, with handlers that log what they saw. Loaded
// once; helpers drive the headless platform.
#pragma once

#include "platform/backend.h"
#include "platform/platform.h"
#include "runtime/objects/objects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace controls_fixture {

enum Code {
    kAction = 1,
    kChange,
    kValueChanged,
    kGotFocus,
    kLostFocus,
    kAcceleratorKey,
    kDoubleClick,
    kMouseDown,
};

struct LogEntry {
    int event;
    rt::Object* object;
    int value;
};

struct ControlsFixture {
    const void* records[5];
    rt::Object* slots[5];
    int reenter;
    bool reentering;
    int count;
    LogEntry log[256];
};

enum WindowNumber { kButtons, kLists, kScroll, kText, kAll };

ControlsFixture& fixture();

// "Action CBsound 1": event, control name, the value its getter gave.
std::vector<std::string> log_texts();
// How many times `event` reached the control named `name`.
int count_of(int event, const std::string& name);
void clear_log();

// Shows pending windows, handles every queued message and paints.
void settle();

// Creates window `n` (a new reference) and settles.
rt::Object* open(WindowNumber n);
void close_all();

rt::Object* control(rt::Object* window, const char* name);
platform::WindowId pane_of(rt::Object* control);
platform::WindowId native_of(rt::Object* window);

// Input at client coordinates of the window, then settled.
void click(rt::Object* window, int32_t x, int32_t y, bool twice = false);
void press(uint32_t virtual_key, uint32_t modifier_key = 0);

} // namespace controls_fixture
