// The statistics window of the game's manifest, made by the game's code
// compiled as image code, in a child process on the headless platform.
#include "image/image_loader.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "runtime/core/core.h"
#include "runtime/objects/objects.h"
#include "runtime/ui/ui.h"
#include "runtime/ui/window_state.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>

extern "C" void pushButtonPush(rt::Object* button);

namespace gametest {
namespace {

std::vector<std::string> image_objects() {
    std::vector<std::string> out;
    std::stringstream list(GAME_IMAGE_OBJECTS);
    for (std::string path; std::getline(list, path, ',');)
        out.push_back(path);
    return out;
}

// Applies the window changes and delivers the messages waiting, then
// paints every window, as the loop would without ending the run.
void settle() {
    rt::runtime_hooks().apply_pending_window_changes();
    platform::Message m;
    while (platform::peek_message(m)) {
        if (m.kind != platform::msg::quit && !rt::runtime_hooks().filter_keyboard(&m))
            platform::dispatch_message(m);
    }
    platform::backend::update_all_windows();
}

// The Wstats object begins 20 bytes (header and runtime part) before its
// counters.
rt::Object* window_of_counters(void* counters) {
    return reinterpret_cast<rt::Object*>(static_cast<char*>(counters) - 20);
}

[[noreturn]] void run_statistics_window(const std::string& snapshot) {
    void* entry = load_image(GAME_MANIFEST, "game_test_statistics_window", image_objects());
    if (!entry)
        std::exit(2);
    void* counters = reinterpret_cast<void* (*)()>(entry)();
    rt::Object* window = window_of_counters(counters);
    const bool hidden_at_first = !windowVisibleGetter(window, 0);
    RuntimeShowWindow(window);
    settle();
    std::string error;
    rt::ui::WindowState* w = rt::ui::window_state(window);
    if (!w || !platform::headless::snapshot(w->native, snapshot, error))
        std::exit(3);
    const std::string title = platform::window_title(w->native);
    rt::Object* ok = RuntimeControlFetch(window, rt::make_string("PBok"));
    pushButtonPush(ok);
    std::fprintf(stderr, "title %s, hidden at first %d, visible after OK %d\n", title.c_str(),
                 hidden_at_first, windowVisibleGetter(window, 0));
    std::fflush(stderr);
    std::_Exit(0);
}

TEST(GameImageStatistics, TheWindowShowsItsCountersAndOKHidesIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string snapshot = testing::TempDir() + "statistics-window.png";
    EXPECT_EXIT(run_statistics_window(snapshot), ::testing::ExitedWithCode(0),
                "title Statistics, hidden at first 1, visible after OK 0\n");
}

} // namespace
} // namespace gametest
