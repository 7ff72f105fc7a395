// Image code for the menu benchmark: an application whose EnableMenuItems
// does what the game's does (enables fourteen items by name, sets the rule
// set's two check marks and the seven toggles' marks), and a window whose
// Paint fills it, for the repaint it is measured against.
#include "quillmoor_entries.h"

using quillmoor::Object;
using quillmoor::String;

extern "C" const char image_window_Wbench[];

struct MenuBench {
    const void* record;
    Object* window;
    int cycles;
    int paints;
};

MenuBench g_bench = {image_window_Wbench, nullptr, 0, 0};

namespace {

const char* const kEnabled[] = {
    "GameNewGame",
    "GameGameSettings",
    "GameStatistics",
    "AppleAbout",
    "HelpInstructions",
    "SettingsEasyGame",
    "SettingsStandardGame",
    "SettingsAutomaticallyDeal",
    "SettingsDimUnplayables",
    "SettingsGiveUpWarning",
    "SettingsShowShufflingEtc",
    "SettingsShowStatsAutomatically",
    "SettingsSound",
    "SettingsCheatWarning",
};
constexpr int kEnabledCount = 14;
// The rule set's two items, then the seven toggles, with their marks.
const char* const kChecked[] = {
    "SettingsStandardGame",
    "SettingsEasyGame",
    "SettingsCheatWarning",
    "SettingsAutomaticallyDeal",
    "SettingsDimUnplayables",
    "SettingsGiveUpWarning",
    "SettingsShowShufflingEtc",
    "SettingsShowStatsAutomatically",
    "SettingsSound",
};
const bool kMarks[] = {true, false, true, false, true, true, true, false, true};
constexpr int kCheckedCount = 9;

String* g_enabled[kEnabledCount];
String* g_checked[kCheckedCount];

int length_of(const char* s) {
    int n = 0;
    while (s[n])
        ++n;
    return n;
}

void make_names() {
    for (int i = 0; i < kEnabledCount; ++i)
        g_enabled[i] = VELTBuildString(kEnabled[i], length_of(kEnabled[i]));
    for (int i = 0; i < kCheckedCount; ++i)
        g_checked[i] = VELTBuildString(kChecked[i], length_of(kChecked[i]));
}

} // namespace

extern "C" {

void App_EnableMenuItems(Object*) {
    ++g_bench.cycles;
    for (int i = 0; i < kEnabledCount; ++i) {
        Object* item = RuntimeMenuReference(g_enabled[i]);
        menuItemEnabledSetter(item, 0, true);
        RuntimeUnlockObject(item);
    }
    for (int i = 0; i < kCheckedCount; ++i) {
        Object* item = RuntimeMenuReference(g_checked[i]);
        menuItemCheckedSetter(item, 0, kMarks[i]);
        RuntimeUnlockObject(item);
    }
}

void W_Paint(Object*, Object* g) {
    ++g_bench.paints;
    graphicsForeColorSetter(g, 0, RuntimeRGB(0, 128, 0));
    RuntimeGraphicsFillRect(g, 0, 0, 640, 480);
}

MenuBench* bench_main() {
    make_names();
    RuntimeInit(image_project_record);
    return &g_bench;
}
}
