// Opening the Settings pull-down (14 items) of the game's menu bar, with
// the EnableMenuItems cycle over its 28 items that runs first, beside one
// repaint of a 640 x 480 window whose Paint fills it. Also the cycle alone.
// The bar is the game's own, taken from game/quillmoor.toml. Runs on the
// headless platform.
#include "../../tests/image/fixture_image.h"
#include "platform/backend.h"
#include "platform/menus/menus.h"
#include "platform/platform.h"
#include "runtime/core/core.h"
#include "runtime/modules.h"
#include "runtime/objects/objects.h"
#include "runtime/ui/menus.h"
#include "runtime/ui/ui.h"
#include "runtime/ui/window_state.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

namespace {

struct MenuBench {
    const void* record;
    rt::Object* window;
    int cycles;
    int paints;
};

const char kManifestHead[] = R"toml(
[project]
entry = "bench_main"

[[class]]
name = "Application"
builtin = true
[[class]]
name = "Window"
builtin = true
[[class]]
name = "BenchApp"
super = "Application"
size = 28
events = [{ name = "EnableMenuItems", code = "App_EnableMenuItems" }]
[[class]]
name = "Wbench"
super = "Window"
size = 20
events = [{ name = "Paint", code = "W_Paint" }]

[[window]]
name = "Wbench"
class = "Wbench"
properties = [["Title", "Bench"], ["Left", 0], ["Top", 0], ["Width", 640], ["Height", 480],
  ["Frame", 0], ["Visible", true]]
)toml";

// The game manifest's menu bar block, markers included.
std::string game_menu_bar() {
    std::ifstream in(GAME_MANIFEST);
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    size_t begin = text.find("# ---- The menu bar");
    size_t end = text.find("# ---- End of the menu bar");
    if (begin == std::string::npos || end == std::string::npos)
        return {};
    return text.substr(begin, end - begin);
}

MenuBench& bench() {
    static MenuBench* loaded = [] {
        rt::install_runtime_modules();
        static fixture::Loaded image =
            fixture::load(BENCH_OBJECT, std::string(kManifestHead) + game_menu_bar());
        return reinterpret_cast<MenuBench* (*)()>(image.entry)();
    }();
    return *loaded;
}

void settle() {
    rt::runtime_hooks().apply_pending_window_changes();
    platform::Message m;
    while (platform::peek_message(m)) {
        if (m.kind != platform::msg::quit)
            platform::dispatch_message(m);
    }
    platform::backend::update_all_windows();
}

// The bench window, created once and kept.
platform::WindowId bench_window() {
    static platform::WindowId native = [] {
        MenuBench& b = bench();
        RuntimeCreateWindow(b.record, &b.window);
        settle();
        return rt::ui::window_state(b.window)->native;
    }();
    return native;
}

constexpr int32_t kSettingsTitle = 2;

void BM_OpenSettingsMenu(benchmark::State& state) {
    platform::WindowId native = bench_window();
    MenuBench& b = bench();
    int cycles = b.cycles;
    for (auto _ : state) {
        platform::menus::open_bar_menu(native, kSettingsTitle); // the cycle, then the pull-down
        platform::backend::update_all_windows();                // which is painted
        platform::menus::close_menus();
    }
    platform::menus::MenuItem title;
    platform::menus::get_item(rt::ui::menu_bar_menu(), kSettingsTitle, title);
    state.counters["rows"] = double(platform::menus::item_count(title.submenu));
    state.counters["cycles"] =
        benchmark::Counter(double(b.cycles - cycles), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OpenSettingsMenu);

void BM_MenuCycle(benchmark::State& state) {
    bench_window();
    for (auto _ : state)
        rt::ui::run_menu_cycle();
    state.counters["items"] = double(rt::ui::menu_items().size());
}
BENCHMARK(BM_MenuCycle);

void BM_WindowRepaint(benchmark::State& state) {
    bench_window();
    MenuBench& b = bench();
    int paints = b.paints;
    for (auto _ : state)
        formRefresh(b.window);
    state.counters["paints"] =
        benchmark::Counter(double(b.paints - paints), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WindowRepaint);

} // namespace

int main(int argc, char** argv) {
    setenv("QUILLMOOR_PLATFORM", "headless", 1);
    // The run is driven from here, not by a script: it must not end itself.
    setenv("QUILLMOOR_IDLE_END_MS", "2000000000", 1);
    setenv("QUILLMOOR_TIME_LIMIT_MS", "2000000000", 1);
    std::string error;
    if (!platform::initialize(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    platform::shutdown();
    return 0;
}
