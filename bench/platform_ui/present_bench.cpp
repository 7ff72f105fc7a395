// Presenting a changed 721 x 505 window on the sdl backend, beside a plain
// memcpy of the bytes the window system receives. Run under a display (for
// example `xvfb-run -a bench/present_bench`); without one every benchmark
// reports that it was skipped.
#include "platform/platform.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int32_t width = 721, height = 505;

struct Session {
    bool ok = false;
    std::string error;
    platform::WindowId window = 0;
    platform::DcId dc = 0;
    int scale = 1;

    Session() {
        setenv("QUILLMOOR_PLATFORM", "sdl", 0);
        if (!platform::initialize(error))
            return;
        platform::WindowSpec spec;
        spec.rect = platform::make_rect(20, 40, width, height);
        spec.title = "present bench";
        spec.styles = platform::style::visible | platform::style::caption;
        window = platform::create_window(spec, error);
        if (!window)
            return;
        platform::Message m;
        while (platform::peek_message(m))
            platform::dispatch_message(m);
        dc = platform::get_window_dc(window);
        platform::ScreenInfo info;
        if (platform::screen_info(0, info))
            scale = info.scale;
        ok = dc != 0;
    }
    ~Session() { platform::shutdown(); }
};

Session& session() {
    static Session s;
    return s;
}

// Draws a full-window change, then has it shown: what a repaint of the
// board costs from the platform's side.
void BM_PresentChangedWindow(benchmark::State& state) {
    Session& s = session();
    if (!s.ok) {
        state.SkipWithError(("no display: " + s.error).c_str());
        return;
    }
    uint32_t colour = 0;
    for (auto _ : state) {
        platform::fill_rect(s.dc, {0, 0, width, height}, colour += 0x010203);
        platform::present_pending();
    }
    state.counters["scale"] = s.scale;
    state.SetBytesProcessed(int64_t(state.iterations()) * width * height * 4 * s.scale * s.scale);
}
BENCHMARK(BM_PresentChangedWindow)->Unit(benchmark::kMicrosecond);

// The drawing part alone, to tell it apart from the presenting.
void BM_FillWithoutPresent(benchmark::State& state) {
    Session& s = session();
    if (!s.ok) {
        state.SkipWithError(("no display: " + s.error).c_str());
        return;
    }
    uint32_t colour = 0;
    for (auto _ : state) {
        platform::fill_rect(s.dc, {0, 0, width, height}, colour += 0x010203);
        benchmark::ClobberMemory();
    }
    platform::present_pending();
}
BENCHMARK(BM_FillWithoutPresent)->Unit(benchmark::kMicrosecond);

// memcpy of the same number of destination bytes (at the session's scale).
void BM_MemcpyWindowBytes(benchmark::State& state) {
    const int scale = session().ok ? session().scale : 1;
    const size_t bytes = size_t(width) * height * 4 * scale * scale;
    std::vector<uint8_t> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_MemcpyWindowBytes)->Unit(benchmark::kMicrosecond);

} // namespace
