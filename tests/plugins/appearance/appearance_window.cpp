// Image code of the appearance window: it installs bevelkit, opens a window
// with the eight controls and logs their events for the tests. As a program
// (appearance_main) it runs until the window is closed.
#include "quillmoor_entries.h"

using quillmoor::Object;
using quillmoor::String;

extern "C" {
extern const char image_window_Wappearance[];
// bevelkit's BevelButton members (see the manifest's imports).
void bevel_add_row(Object* button, String* text);
void bevel_add_separator(Object* button);
}

// What the tests read; `answer` is what MyWell's MouseDown returns.
struct Appearance {
    const void* record;
    Object* window;
    char log[256];
    int length;
    int last_x, last_y;
    bool answer;
};

Appearance g_appearance = {image_window_Wappearance, nullptr, {}, 0, 0, 0, true};

namespace {

void note(char c, int x = 0, int y = 0) {
    if (g_appearance.length < int(sizeof g_appearance.log) - 1)
        g_appearance.log[g_appearance.length++] = c;
    g_appearance.last_x = x;
    g_appearance.last_y = y;
}

const uint8_t kSmall[] = "\x05Small";
const uint8_t kMedium[] = "\x06Medium";
const uint8_t kLarge[] = "\x05Large";
String g_small = {1, kSmall, 5, 5};
String g_medium = {1, kMedium, 6, 6};
String g_large = {1, kLarge, 5, 5};
// The window's title once a row of the menu was chosen.
const uint8_t kTitle[] = "\x0bmenu chosen";
String g_title = {1, kTitle, 11, 11};

} // namespace

extern "C" {

// The menu button's rows: Small, a separator, Medium, Large.
void MyMenuBevel_Open(Object* self) {
    bevel_add_row(self, &g_small);
    bevel_add_separator(self);
    bevel_add_row(self, &g_medium);
    bevel_add_row(self, &g_large);
}

void MyMenuBevel_Action(Object*) {
    note('M');
    if (g_appearance.window)
        windowTitleSetter(g_appearance.window, 0, &g_title);
}

void MyBevel_Action(Object*) {
    note('A');
}
void MyArrows_Up(Object*) {
    note('U');
}
void MyArrows_Down(Object*) {
    note('D');
}
void MyTriangle_Action(Object*) {
    note('T');
}
bool MyWell_MouseDown(Object*, int x, int y) {
    note('w', x, y);
    return g_appearance.answer;
}
void MyWell_MouseDrag(Object*, int x, int y) {
    note('g', x, y);
}
void MyWell_MouseUp(Object*, int x, int y) {
    note('u', x, y);
}

Appearance* appearance_fixture() {
    Win32InstallPlugins(image_plugin_list);
    RuntimeInit(image_project_record);
    return &g_appearance;
}

void appearance_main() {
    Win32InstallPlugins(image_plugin_list);
    RuntimeInit(image_project_record);
    RuntimeCreateWindow(g_appearance.record, &g_appearance.window);
    RuntimeRun();
}
}
