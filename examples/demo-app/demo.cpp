// A small application image: it starts the runtime, shows one message when
// its application object opens, and quits.
#include "image_indices.h"
#include "quillmoor_entries.h"

using quillmoor::Object;
using quillmoor::String;

namespace {

// An image String constant: count 1, never released (the runtime may still
// change its count, so it stays writable).
const uint8_t greeting_text[] = "\x27The demo image is running. Goodbye now.";
String greeting = {1, greeting_text, sizeof greeting_text - 2, sizeof greeting_text - 2};

} // namespace

extern "C" void DemoApp_Open(Object*) {
    RuntimeMsgBox(&greeting);
    ApplicationQuit();
}

extern "C" void demo_main() {
    Win32InstallPlugins(nullptr);
    RuntimeInit(image_project_record);
    DisableAutoWaitCursor();
    RuntimeRun();
}
