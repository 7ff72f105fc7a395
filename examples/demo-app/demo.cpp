// A small application image: it starts the runtime, shows one message when
// its application object opens, and quits.
#include "image_indices.h"

struct Object;
struct String {
    int refs;
    const char* text;
    unsigned buffer_size;
    int length;
};

extern "C" {
void Win32InstallPlugins(void* plugins);
void RuntimeInit(const void* project);
void DisableAutoWaitCursor();
void RuntimeRun();
void RuntimeMsgBox(const String* text);
void ApplicationQuit();
extern const char image_project_record[];
}

namespace {

// An image String constant: count 1, never released.
const char greeting_text[] = "\x27" "The demo image is running. Goodbye now.";
const String greeting = {1, greeting_text, sizeof greeting_text - 2, sizeof greeting_text - 2};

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
