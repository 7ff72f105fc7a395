// A window with a check box and a pop-up menu whose handlers write what
// they saw into the window's title, for the end-to-end controls test:
//   "cb ACTIONS VALUE pm CHANGES ROW"
// The title starts as "controls ready".
#include "quillmoor_entries.h"

using quillmoor::Object;
using quillmoor::String;

extern "C" const char image_window_Wcontrols[];

Object* g_window;

namespace {

// A String record of the image kept as a constant (buffer size = length)
// whose bytes the handlers rewrite before each use.
uint8_t g_title_bytes[66];
String g_title = {1, g_title_bytes, 0, 0};
int g_length;

int g_actions, g_value, g_changes, g_row = -1;

void put(const char* text) {
    for (; *text && g_length < 63; ++text)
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

void show_title() {
    g_length = 0;
    put("cb ");
    put_number(g_actions);
    put(" ");
    put_number(g_value);
    put(" pm ");
    put_number(g_changes);
    put(" ");
    put_number(g_row);
    g_title_bytes[0] = uint8_t(g_length);
    g_title_bytes[1 + g_length] = 0;
    g_title.length = g_length;
    g_title.buffer_size = uint32_t(g_length);
    windowTitleSetter(g_window, 0, &g_title);
}

} // namespace

extern "C" {

void CBreport_Action(Object* check_box) {
    ++g_actions;
    g_value = checkBoxValueGetter(check_box, 0);
    show_title();
}

void PMreport_Change(Object* popup) {
    ++g_changes;
    g_row = RuntimePopupSelectionGetter(popup, 0);
    show_title();
}

void controls_main() {
    RuntimeInit(image_project_record);
    Object* window = RuntimeCreateWindow(image_window_Wcontrols, &g_window);
    RuntimeRun();
    RuntimeUnlockObject(window);
}
}
