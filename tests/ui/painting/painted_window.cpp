// Image code for the painting test: a window and a canvas that both show a
// backdrop picture (item 1), and a canvas Paint handler that fills a red
// rectangle and writes "Hi" in black through the Graphics it gets.
#include "quillmoor_entries.h"

using quillmoor::Object;
using quillmoor::String;

extern "C" const char image_window_Wpainted[];

namespace {

constexpr int32_t kItemBackdrop = 1;

const uint8_t kLabelBytes[] = "\x02Hi";
String g_label = {1, kLabelBytes, 2, 2};

} // namespace

// What the handlers saw, read by the test.
struct Painted {
    const void* record;
    Object* window;
    int window_paints;
    int window_paints_without_graphics;
    int canvas_paints;
    int canvas_paints_without_graphics;
};

Painted g_painted = {image_window_Wpainted, nullptr, 0, 0, 0, 0};

extern "C" {

void W_Open(Object* w) {
    Object* picture = RuntimePictureReference(kItemBackdrop);
    windowBackdropSetter(w, 0, picture);
    RuntimeUnlockObject(picture);
}

void W_Paint(Object*, Object* g) {
    ++g_painted.window_paints;
    if (!g)
        ++g_painted.window_paints_without_graphics;
}

void CV_Open(Object* c) {
    Object* picture = RuntimePictureReference(kItemBackdrop);
    canvasBackdropSetter(c, 0, picture);
    RuntimeUnlockObject(picture);
}

void CV_Paint(Object*, Object* g) {
    ++g_painted.canvas_paints;
    if (!g) {
        ++g_painted.canvas_paints_without_graphics;
        return;
    }
    graphicsForeColorSetter(g, 0, RuntimeRGB(255, 0, 0));
    RuntimeGraphicsFillRect(g, 10, 30, 20, 15);
    graphicsForeColorSetter(g, 0, RuntimeRGB(0, 0, 0));
    RuntimeGraphicsDrawString(g, &g_label, 4, 76, 0);
}

Painted* painted_main() {
    RuntimeInit(image_project_record);
    return &g_painted;
}
}
