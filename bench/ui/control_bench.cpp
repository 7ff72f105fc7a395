// Control figures on the headless platform with the control tests' fixture
// image, each beside its reference in the same run:
//   * repainting the 22-row card-back list at once (RuntimeControlRefresh)
//     as the settings window shows it (6 rows in sight) and tall enough to
//     show every row, beside repainting its whole window (formRefresh);
//   * selecting a row with listSelectionSetter (selection, scrolling,
//     Change and the repaint it asks for, drawn by the next update).
#include "../../tests/ui/controls/controls_fixture.h"

#include "runtime/ui/ui.h"

#include <benchmark/benchmark.h>

namespace {

using namespace controls_fixture;

struct ListWindow {
    rt::Object* window = nullptr;
    rt::Object* list = nullptr;

    explicit ListWindow(bool tall) {
        window = open(kLists);
        list = control(window, "LBcardBacks");
        if (tall) {
            windowPosSetter(window, 3, 420);
            ctlPosSetter(list, 3, 400);
        }
        settle();
    }
    ~ListWindow() {
        close_all();
        RuntimeUnlockObject(window);
    }
};

void BM_RepaintList22(benchmark::State& state) {
    ListWindow w(state.range(0) != 0);
    listSelectionSetter(w.list, 0, 3);
    settle();
    for (auto _ : state)
        RuntimeControlRefresh(w.list);
    state.counters["height"] = ctlPosGetter(w.list, 3);
}
BENCHMARK(BM_RepaintList22)->Arg(0)->Arg(1);

void BM_RepaintListWindowReference(benchmark::State& state) {
    ListWindow w(state.range(0) != 0);
    for (auto _ : state)
        formRefresh(w.window);
}
BENCHMARK(BM_RepaintListWindowReference)->Arg(0)->Arg(1);

void BM_SelectRowAndRepaint(benchmark::State& state) {
    ListWindow w(false);
    int32_t row = 0;
    for (auto _ : state) {
        fixture().count = 0; // keep the log from filling
        listSelectionSetter(w.list, 0, row);
        settle();
        row = (row + 7) % 22;
    }
}
BENCHMARK(BM_SelectRowAndRepaint);

} // namespace

int main(int argc, char** argv) {
    setenv("QUILLMOOR_PLATFORM", "headless", 1);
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
