// The life of the process: program entry, RuntimeInit, the main loop,
// background tasks, quitting, message boxes, the assertion dialog and the
// last-resort handling of uncaught exceptions.
#pragma once

#include <cstdint>
#include <string_view>

namespace rt {
struct Object;
struct String;
} // namespace rt

// Runtime entries of this module (bound by name; C calling convention).
extern "C" {
void RuntimeInit(void* project_record);
void RuntimeRun();
void RuntimeBackgroundTask();
void RuntimeStackCheck();
void DisableAutoWaitCursor();
void ApplicationQuit();
void ApplicationNewDocument(rt::Object* app);
void ApplicationOpenDocument(rt::Object* app, rt::Object* folder_item);
void RuntimeMsgBox(rt::String* text);
void RuntimeBeep();
int32_t RuntimeTicks();
double RuntimeMicroseconds();
void Win32InstallPlugins(void* plugin_list);
}

namespace rt {

// The assertion dialog of the runtime's consistency checks. Returns when the
// user chooses OK (the caller then skips the failed operation); Cancel ends
// the process with exit code 0. `file` may be null.
void runtime_assertion(int code, const char* file, int line);

// An allocation that may not fail could not be satisfied: reset the drawing
// state and end the process at once with exit code 0.
[[noreturn]] void runtime_out_of_memory();

// The end of an unwind that found no handler. For an EndException the
// runtime's service objects are destroyed and the raise returns to its
// caller; anything else shows message 4 with the class name and ends the
// process.
void uncaught_end_exception();
[[noreturn]] void uncaught_exception(std::string_view class_name);

// The lowest stack address compiled code may reach (0 before RuntimeInit).
uintptr_t stack_limit();

// A task the loop and RuntimeBackgroundTask run every `period_ticks` ticks
// (1/60 s). Timers and similar services register here.
struct PeriodicTask {
    void (*run)(void* context);
    void* context;
    int32_t period_ticks;
    int32_t last_run_tick;
};
PeriodicTask* add_periodic_task(void (*run)(void*), void* context, int32_t period_ticks);
void remove_periodic_task(PeriodicTask* task);

// Process-wide settings read from the image's project settings item.
std::string_view project_message(int number);
std::string_view application_title();

} // namespace rt
