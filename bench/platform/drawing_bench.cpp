// Drawing costs the game meets every frame, each beside a plain memcpy of
// the same number of destination bytes.
#include "platform/platform.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

using namespace platform;

namespace {

BitmapId make(int32_t w, int32_t h, int32_t bpp) {
    std::string error;
    BitmapId b = create_bitmap(w, h, bpp, nullptr, 0, error);
    BitmapInfo info;
    bitmap_info(b, info);
    for (int32_t i = 0; i < info.stride * h; ++i)
        info.pixels[i] = uint8_t(i * 37);
    return b;
}

void memcpy_bytes(benchmark::State& state, size_t bytes) {
    std::vector<uint8_t> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

// The main window's background: a 721 x 505 16-bit picture onto a 32-bit window buffer.
void copy_background_16_to_32(benchmark::State& state) {
    BitmapId src = make(721, 505, 16), dst = make(721, 505, 32);
    DcId dc = create_bitmap_dc(dst);
    for (auto _ : state)
        stretch_bitmap(dc, {0, 0, 721, 505}, src, {0, 0, 721, 505}, RasterOp::copy);
    state.SetBytesProcessed(int64_t(state.iterations()) * 721 * 505 * 4);
    release_dc(dc);
    destroy_bitmap(src);
    destroy_bitmap(dst);
}
void memcpy_background(benchmark::State& state) {
    memcpy_bytes(state, 721 * 505 * 4);
}

// The whole window filled with one colour (a cleared board).
void fill_window(benchmark::State& state) {
    BitmapId dst = make(721, 505, 32);
    DcId dc = create_bitmap_dc(dst);
    for (auto _ : state) {
        fill_rect(dc, {0, 0, 721, 505}, 0x008000);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 721 * 505 * 4);
    release_dc(dc);
    destroy_bitmap(dst);
}

// A 39 x 55 card drawn transparently at twice its size: mask ANDed, then the card ORed.
void transparent_card_stretched(benchmark::State& state) {
    BitmapId card = make(39, 55, 16), mask = make(39, 55, 1), dst = make(721, 505, 32);
    DcId dc = create_bitmap_dc(dst);
    for (auto _ : state) {
        stretch_bitmap(dc, {100, 100, 178, 210}, mask, {0, 0, 39, 55}, RasterOp::and_op);
        stretch_bitmap(dc, {100, 100, 178, 210}, card, {0, 0, 39, 55}, RasterOp::or_op);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 78 * 110 * 4);
    release_dc(dc);
    for (BitmapId b : {card, mask, dst})
        destroy_bitmap(b);
}
void memcpy_card(benchmark::State& state) {
    memcpy_bytes(state, 78 * 110 * 4);
}

const char* const forty = "Books completed: 7 of 12 - Undo to start";

// A 40-character status line in the default font onto a 32-bit buffer.
void draw_string_40(benchmark::State& state) {
    BitmapId dst = make(721, 505, 32);
    DcId dc = create_bitmap_dc(dst);
    set_text_color(dc, 0x000000);
    draw_text(dc, {10, 10}, forty); // glyphs rendered once, as in a running game
    for (auto _ : state)
        draw_text(dc, {10, 10}, forty);
    TextExtent e;
    text_extent(dc, forty, e);
    state.counters["dest_bytes"] = double(e.width) * e.height * 4;
    release_dc(dc);
    destroy_bitmap(dst);
}
void memcpy_string_area(benchmark::State& state) {
    BitmapId dst = make(8, 8, 32);
    DcId dc = create_bitmap_dc(dst);
    TextExtent e;
    text_extent(dc, forty, e);
    release_dc(dc);
    destroy_bitmap(dst);
    memcpy_bytes(state, size_t(e.width) * size_t(e.height) * 4);
}

} // namespace

BENCHMARK(copy_background_16_to_32);
BENCHMARK(memcpy_background);
BENCHMARK(fill_window);
BENCHMARK(transparent_card_stretched);
BENCHMARK(memcpy_card);
BENCHMARK(draw_string_40);
BENCHMARK(memcpy_string_area);
