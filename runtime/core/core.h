// The life of the process: the main routine, RuntimeInit, the main loop,
// background tasks, quitting, message boxes, the assertion dialog and the
// last-resort handling of uncaught exceptions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// Installs what the core lends the layers below it: the assertion dialog
// and the ends of uncaught exceptions become the object layer's fault
// reporters. The assembly point calls it before RuntimeInit.
void install_core_module();

// The assertion dialog of the runtime's consistency checks (the object
// layer's runtime_assertion once installed). Returns when the user chooses
// OK (the caller then skips the failed operation); Cancel ends the process
// with exit code 0. `file` may be null.
void show_assertion_dialog(int code, const char* file, int line);

// The image is damaged where the runtime reads it: shows `message` in an
// information message box (and on stderr) and ends the process with exit
// code 1.
[[noreturn]] void end_with_damaged_image(const std::string& message);

// The end of an unwind that found no handler. For an EndException the
// runtime's service objects are destroyed and the raise returns to its
// caller; anything else shows message 4 with the class name and ends the
// process with exit code 1.
void end_uncaught_end_exception();
[[noreturn]] void end_uncaught_exception(std::string_view class_name);

// The millisecond count every time base reads: the platform's clock, or one
// a test installs (nullptr restores the platform's).
using MillisecondClock = uint32_t (*)();
void set_millisecond_clock(MillisecondClock clock);
uint32_t millisecond_count();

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

} // namespace rt

namespace rt {

// Services the window, control, menu and file modules lend the start-up
// spine and the loop. Each is optional: a module that is not there leaves
// its hook empty and the step does nothing.
struct RuntimeHooks {
    void (*register_window_classes)() = nullptr;
    void (*install_plugins)(void* plugin_list) = nullptr;
    // Address of member `member` of plug-in class `class_name`; false when
    // the class is unknown.
    bool (*resolve_plugin_member)(std::string_view class_name, std::string_view member,
                                  void*& address) = nullptr;
    // Windows.
    bool (*any_window_exists)() = nullptr;
    bool (*close_front_window)() = nullptr;       // false when none is left
    bool (*any_window_cancels_close)() = nullptr; // asks every open window's CancelClose
    uint32_t (*message_box_owner)() = nullptr;    // platform window id, 0 for none
    void (*apply_pending_window_changes)() = nullptr;
    // Input: mouse tracking while captured; the keyboard filter (true when it
    // consumed the message).
    bool (*mouse_captured)() = nullptr;
    void (*track_mouse)() = nullptr;
    bool (*filter_keyboard)(const void* platform_message) = nullptr;
    void (*run_deferred_text_updates)() = nullptr;
    void (*focus_idle)() = nullptr;
    // Shutdown: release the sound device.
    void (*release_sound)() = nullptr;
    // The folder item passed to OpenDocument.
    Object* (*new_folder_item)() = nullptr;
    void (*set_folder_item_path)(Object* item, std::string_view path) = nullptr;
};

RuntimeHooks& runtime_hooks();

// Objects the runtime keeps for its own services; RuntimeRun and the end of
// an uncaught exception destroy those still registered.
void register_service_object(void* object, void (*destroy)(void* object));
void unregister_service_object(void* object);
void destroy_service_objects();

// The application object (borrowed), nil before RuntimeInit created it.
Object* application_object();

// True once the loop must end.
bool quit_requested();
void request_quit();

// The command line after the program name, as the program entry found it.
void set_argument_text(std::string_view text);
std::string_view argument_text();

// The argument text of a command line: the program name (up to the first
// space or tab outside double quotes) and every following byte of signed
// value at most 32 are skipped.
std::string argument_text_of(std::string_view command_line);

// The tokens of an argument text: a token that begins with a double quote
// runs to the next one (without the quotes; a missing closing quote takes
// the rest); any other runs to the next space. Tabs are ordinary characters.
std::vector<std::string> argument_tokens(std::string_view text);

bool has_periodic_tasks();

// Runs each periodic task that is due. Used by the loop and the background task.
void run_periodic_tasks();

// One pass of the main loop (RuntimeRun repeats it until the quit flag is
// set; a modal window's pump runs it while the window is shown).
void run_loop_iteration();

// The program's main routine: starts the platform, runs the loader and
// returns the process's exit code.
int run_program(std::string_view argument_text);

} // namespace rt
