// Entry of the test image that makes the statistics window through the
// presenter, counts into it and writes its texts; the window is left shown
// (not modally) for the test to look at and press its buttons.
#include "game/presenter.h"
#include "game/statistics_window.h"

extern "C" game::Statistics* game_test_statistics_window() {
    RuntimeInit(image_project_record);
    game::install_statistics_window();
    game::Statistics* counters = game::presenter().statistics();
    *counters = {.standardWon = 12,
                 .standardWonCheating = 3,
                 .standardLost = 1234,
                 .easyWon = 0,
                 .easyWonCheating = 7,
                 .easyLost = 45};
    game::presenter().refresh_statistics();
    return counters;
}
