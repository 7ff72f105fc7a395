// Window figures, each beside its reference in the same run:
//   * one MouseDrag from a queued mouse move to the image's handler, beside
//     one indirect call;
//   * creating (and closing) a window of 31 controls from its record,
//     beside copying the record's bytes and beside reading them.
// Runs on the headless platform with the window tests' fixture image.
#include "../../tests/ui/window_fixture.h"

#include "runtime/ui/description.h"
#include "runtime/ui/mouse.h"
#include "runtime/ui/window_create.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

using namespace ui_fixture;

__attribute__((noinline)) void drag_reference(int* counter, int x, int y) {
    *counter += x + y;
}
void (*volatile g_indirect)(int*, int, int) = drag_reference;

void BM_IndirectCall(benchmark::State& state) {
    int counter = 0;
    for (auto _ : state)
        g_indirect(&counter, 3, 4);
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_IndirectCall);

// A queued mouse move is taken and dispatched, then the loop's tracking
// step raises MouseDrag on the canvas that holds the capture.
void BM_MouseDragFromQueue(benchmark::State& state) {
    Fixture& f = fixture();
    rt::Object* w = create(kMain);
    pass(2);
    platform::WindowId top = native_of(w);
    platform::backend::input_mouse_button(top, {20, 30}, 0, true);
    pass();
    if (!rt::ui::mouse_state().capture)
        state.SkipWithError("the canvas did not take the capture");
    rt::RuntimeHooks& hooks = rt::runtime_hooks();
    int x = 0;
    for (auto _ : state) {
        f.count = 0; // keep the log from filling
        platform::backend::input_mouse_move(top, {20 + (x++ & 63), 30});
        platform::Message m;
        while (platform::peek_message(m) && m.kind != platform::msg::quit)
            platform::dispatch_message(m);
        hooks.track_mouse();
    }
    state.counters["drags"] = double(f.count);
    platform::backend::input_mouse_button(top, {20, 30}, 0, false);
    pass();
    close_all();
    RuntimeUnlockObject(w);
}
BENCHMARK(BM_MouseDragFromQueue);

// The runtime's part alone: the tracking step with the capture held and
// nothing queued (what each loop pass does during a drag).
void BM_MouseDragTrackingStep(benchmark::State& state) {
    Fixture& f = fixture();
    rt::Object* w = create(kMain);
    pass(2);
    platform::WindowId top = native_of(w);
    platform::backend::input_mouse_button(top, {20, 30}, 0, true);
    pass();
    if (!rt::ui::mouse_state().capture)
        state.SkipWithError("the canvas did not take the capture");
    rt::RuntimeHooks& hooks = rt::runtime_hooks();
    for (auto _ : state) {
        f.count = 0;
        hooks.track_mouse();
    }
    platform::backend::input_mouse_button(top, {20, 30}, 0, false);
    pass();
    close_all();
    RuntimeUnlockObject(w);
}
BENCHMARK(BM_MouseDragTrackingStep);

// Wmain's class with 31 canvases of the fixture's canvas class, in a window
// of `side` x `side` pixels.
std::vector<uint8_t> record_of_31_controls(int side = 480) {
    rt::ui::WindowDescription d;
    d.class_number = 3; // Wmain
    d.properties = {{"Title", "Bench"},
                    {"Width", std::to_string(side)},
                    {"Height", std::to_string(side)},
                    {"Visible", "False"}};
    for (int i = 0; i < 31; ++i) {
        d.controls.push_back({4,
                              {{"Name", "CVcell"},
                               {"Index", std::to_string(i)},
                               {"Left", std::to_string(20 * i)},
                               {"Top", "10"},
                               {"Width", "18"},
                               {"Height", "18"},
                               {"LockRight", "True"}}});
    }
    return rt::ui::write_window_description(d);
}

void BM_CopyRecordBytes31(benchmark::State& state) {
    std::vector<uint8_t> record = record_of_31_controls();
    std::vector<uint8_t> copy(record.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), record.data(), record.size());
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = double(record.size());
}
BENCHMARK(BM_CopyRecordBytes31);

void BM_ReadRecord31(benchmark::State& state) {
    std::vector<uint8_t> record = record_of_31_controls();
    for (auto _ : state) {
        rt::ui::WindowDescription d;
        std::string error;
        benchmark::DoNotOptimize(
            rt::ui::read_window_description(record.data(), record.size(), d, error));
    }
}
BENCHMARK(BM_ReadRecord31);

// The argument is the window's side: most of a large window's cost is its
// pixel surface, which a small one shows apart from the controls' own.
void BM_CreateAndCloseWindow31(benchmark::State& state) {
    fixture();
    std::vector<uint8_t> record = record_of_31_controls(int(state.range(0)));
    for (auto _ : state) {
        rt::Object* slot = nullptr;
        rt::Object* w = rt::ui::create_window_from_record(record.data(), record.size(), &slot);
        if (!w) {
            state.SkipWithError("window not created");
            break;
        }
        RuntimeCloseWindow(w);
        RuntimeUnlockObject(w);
    }
}
BENCHMARK(BM_CreateAndCloseWindow31)->Arg(480)->Arg(16);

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
