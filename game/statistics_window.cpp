#include "game/statistics_window.h"

#include "game/image_text.h"
#include "game/presenter.h"
#include "game/statistics.h"

extern "C" const char image_window_Wstats[];

namespace game {
namespace {

// The Wstats object: the runtime's part, then the counters.
struct WstatsObject {
    Object header;
    int32_t runtime_part;
    Statistics counters;
};

// The implicit instance, kept for the whole run (the reference the
// creation returned is never given back); the runtime clears the slot if
// the window goes.
constinit Object* g_wstats = nullptr;
// Counters for the moments when the window cannot be made.
constinit Statistics g_spare_counters = {};

Object* wstats() {
    if (!g_wstats)
        RuntimeCreateWindow(image_window_Wstats, &g_wstats);
    return g_wstats;
}

Statistics* window_counters() {
    Object* window = wstats();
    if (!window)
        return &g_spare_counters;
    return &reinterpret_cast<WstatsObject*>(window)->counters;
}

void set_text(String* control_name, String* text) {
    Object* window = wstats();
    if (!window)
        return;
    // The window keeps its controls; the fetch lends one.
    if (Object* control = RuntimeControlFetch(window, control_name))
        staticCaptionSetter(control, 0, text);
}

} // namespace

void updateDisplay() {
    const Statistics& s = *window_counters();
    Str standard = Str::adopt(standard_statistics_text(s));
    Str easy = Str::adopt(easy_statistics_text(s));
    set_text("STstandardStats"_text, standard.get());
    set_text("STeasyStats"_text, easy.get());
}

void show_statistics_window() {
    updateDisplay();
    if (Object* window = wstats())
        RuntimeShowModal(window);
}

// Image code cannot take a routine's address in code: the routines are
// fetched from this table in data, which is writable and visible outside
// this file so that the compiler reads it rather than folding the
// addresses into the code.
struct StatisticsRoutines {
    Statistics* (*statistics)();
    void (*refresh)();
    void (*show)();
};
extern StatisticsRoutines g_statistics_window_routines;
constinit StatisticsRoutines g_statistics_window_routines = {window_counters, updateDisplay,
                                                             show_statistics_window};

void install_statistics_window() {
    Presenter& p = presenter();
    p.statistics = g_statistics_window_routines.statistics;
    p.refresh_statistics = g_statistics_window_routines.refresh;
    p.show_statistics = g_statistics_window_routines.show;
}

} // namespace game

extern "C" void Wstats_PBok_Action(game::Object*) {
    if (game::g_wstats)
        RuntimeHideWindow(game::g_wstats);
    game::presenter().redraw();
}

extern "C" void Wstats_PBclearStats_Action(game::Object*) {
    game::clear_stats_command();
}
