// Applications for the termination tests, one image per entry:
//  * busy: shows "busy", then waits on the runtime's clock, as the game's
//    animations do, until its Close event has run;
//  * stubborn: shows "busy", then waits on the clock for ever;
//  * idle: returns from Open at once, so the loop waits with no window.
// Each shows "Close" from its application's Close event.
#include "quillmoor_entries.h"

using quillmoor::Object;
using quillmoor::String;

namespace {

// Image String constants: count 1, never released (the runtime may still
// change their counts, so they stay writable).
const uint8_t busy_text[] = "\x04"
                            "busy";
String busy = {1, busy_text, sizeof busy_text - 2, sizeof busy_text - 2};
const uint8_t close_text[] = "\x05"
                             "Close";
String close_message = {1, close_text, sizeof close_text - 2, sizeof close_text - 2};

volatile bool g_closed = false;

void wait_a_moment() {
    const double until = RuntimeMicroseconds() + 1000.0;
    while (RuntimeMicroseconds() < until)
        RuntimeBackgroundTask();
}

} // namespace

extern "C" void EndingApp_Close(Object*) {
    g_closed = true;
    RuntimeMsgBox(&close_message);
}

extern "C" void EndingApp_BusyOpen(Object*) {
    RuntimeMsgBox(&busy);
    while (!g_closed)
        wait_a_moment();
}

extern "C" void EndingApp_StubbornOpen(Object*) {
    RuntimeMsgBox(&busy);
    for (;;)
        wait_a_moment();
}

extern "C" void EndingApp_IdleOpen(Object*) {
}

extern "C" void ending_main() {
    Win32InstallPlugins(nullptr);
    RuntimeInit(image_project_record);
    DisableAutoWaitCursor();
    RuntimeRun();
}
