// A window with one canvas whose mouse handlers write what they saw into
// the window's title, for the end-to-end drag test:
//   "down X,Y drags N last X,Y up X,Y"
// (canvas coordinates). The title starts as "drag ready".
#include "quillmoor_entries.h"

using quillmoor::Object;
using quillmoor::String;

extern "C" const char image_window_Wdrag[];

Object* g_window;

namespace {

// A String record of the image kept as a constant (buffer size = length)
// whose bytes the handlers rewrite before each use.
uint8_t g_title_bytes[130];
String g_title = {1, g_title_bytes, 0, 0};
int g_length;

int g_down_x, g_down_y, g_drags, g_last_x, g_last_y;

void put(const char* text) {
    for (; *text && g_length < 127; ++text)
        g_title_bytes[1 + g_length++] = uint8_t(*text);
}

void put_number(int n) {
    char digits[12];
    int count = 0;
    bool negative = n < 0;
    unsigned u = negative ? 0u - unsigned(n) : unsigned(n);
    do {
        digits[count++] = char('0' + u % 10);
        u /= 10;
    } while (u);
    if (negative)
        put("-");
    char one[2] = {0, 0};
    while (count) {
        one[0] = digits[--count];
        put(one);
    }
}

void put_point(int x, int y) {
    put_number(x);
    put(",");
    put_number(y);
}

void show_title(int up_x, int up_y, bool released) {
    g_length = 0;
    put("down ");
    put_point(g_down_x, g_down_y);
    put(" drags ");
    put_number(g_drags);
    put(" last ");
    put_point(g_last_x, g_last_y);
    if (released) {
        put(" up ");
        put_point(up_x, up_y);
    }
    g_title_bytes[0] = uint8_t(g_length);
    g_title_bytes[1 + g_length] = 0;
    g_title.length = g_length;
    g_title.buffer_size = uint32_t(g_length);
    windowTitleSetter(g_window, 0, &g_title);
}

} // namespace

extern "C" {

bool CVpad_MouseDown(Object*, int x, int y) {
    g_down_x = x, g_down_y = y, g_drags = 0;
    g_last_x = x, g_last_y = y;
    show_title(0, 0, false);
    return true;
}

void CVpad_MouseDrag(Object*, int x, int y) {
    ++g_drags;
    g_last_x = x, g_last_y = y;
}

void CVpad_MouseUp(Object*, int x, int y) {
    show_title(x, y, true);
}

void drag_main() {
    RuntimeInit(image_project_record);
    Object* window = RuntimeCreateWindow(image_window_Wdrag, &g_window);
    RuntimeRun();
    RuntimeUnlockObject(window);
}
}
