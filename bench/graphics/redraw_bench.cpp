// The board redraw and one drag step as the game draws them through
// Graphics on off-screen pictures, each beside a memcpy of the same
// destination bytes. The copy to the canvas and on to the screen needs
// windows; here the finished picture is copied into a second 721 x 505
// picture that stands in for the canvas.
//
// Redraw: the 721 x 505 backdrop into the off-screen picture, 108 cells
// (12 x 9) cut from the 507 x 220 card sheet by source rectangles, four
// hand cards, three book rows (taken as four-card strips), then the copy.
// Drag step: two 39 x 55 strips of the board restored from the off-screen
// picture, then one card drawn.
#include "platform/platform.h"
#include "runtime/graphics/graphics.h"
#include "runtime/objects/objects.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr int32_t kCardW = 39, kCardH = 55;
constexpr int64_t kBoardBytes = 721 * 505 * 4;
constexpr int64_t kCardBytes = kCardW * kCardH * 4;
constexpr int64_t kRedrawBytes =
    kBoardBytes + 108 * kCardBytes + 4 * kCardBytes + 3 * 4 * kCardBytes + kBoardBytes;
constexpr int64_t kDragBytes = 3 * kCardBytes;

// A stored picture item with a pattern, as the image would hold it.
struct Stored {
    std::vector<uint8_t> bytes;
    rt::Object* picture;
    Stored(int32_t w, int32_t h) {
        uint32_t stride = rt::graphics::stored_row_bytes(w);
        bytes.assign(24 + stride * uint32_t(h), 0);
        uint32_t header[6] = {1, 0, 16, uint32_t(w), uint32_t(h), stride * uint32_t(h)};
        std::memcpy(bytes.data(), header, 24);
        for (size_t i = 24; i < bytes.size(); ++i)
            bytes[i] = uint8_t(i * 37);
        rt::graphics::PictureItem item;
        std::string error;
        rt::graphics::read_picture_item(bytes.data(), uint32_t(bytes.size()), item, error);
        picture = rt::graphics::new_stored_picture(item);
    }
    ~Stored() { RuntimeUnlockObject(picture); }
};

struct Board {
    Stored backdrop{721, 505};
    Stored sheet{507, 220};
    Stored back{kCardW, kCardH};
    rt::Object* offscreen = newPicture(721, 505, 32);
    rt::Object* canvas = newPicture(721, 505, 32);
    rt::Object* g = pictureGraphicsGetter(offscreen, 0);
    rt::Object* canvas_g = pictureGraphicsGetter(canvas, 0);
    ~Board() {
        for (rt::Object* o : {g, canvas_g, offscreen, canvas})
            RuntimeUnlockObject(o);
    }

    void card(int32_t x, int32_t y, int32_t code) {
        RuntimeGraphicsDrawPicture(g, sheet.picture, x, y, kCardW, kCardH, (code % 13) * kCardW,
                                   (code / 13) * kCardH, -10000, -10000);
    }

    void redraw() {
        RuntimeGraphicsDrawPicture(g, backdrop.picture, 0, 0, -10000, -10000, 0, 0, -10000, -10000);
        for (int32_t row = 0; row < 9; ++row)
            for (int32_t column = 0; column < 12; ++column)
                card(10 + column * 41, 10 + row * 40, (row * 12 + column) % 52);
        for (int32_t i = 0; i < 4; ++i)
            RuntimeGraphicsDrawPicture(g, back.picture, 520 + i * 45, 430, -10000, -10000, 0, 0,
                                       -10000, -10000);
        for (int32_t book = 0; book < 3; ++book)
            RuntimeGraphicsDrawPicture(g, sheet.picture, 520, 10 + book * 60, 4 * kCardW, kCardH, 0,
                                       book * kCardH, -10000, -10000);
        RuntimeGraphicsDrawPicture(canvas_g, offscreen, 0, 0, -10000, -10000, 0, 0, -10000, -10000);
    }

    void drag_step(int32_t x) {
        RuntimeGraphicsDrawPicture(canvas_g, offscreen, x - 4, 200, kCardW, kCardH, x - 4, 200,
                                   -10000, -10000);
        RuntimeGraphicsDrawPicture(canvas_g, offscreen, x + 4, 204, kCardW, kCardH, x + 4, 204,
                                   -10000, -10000);
        RuntimeGraphicsDrawPicture(canvas_g, sheet.picture, x, 202, kCardW, kCardH, 3 * kCardW,
                                   kCardH, -10000, -10000);
    }
};

void memcpy_bytes(benchmark::State& state, int64_t bytes) {
    std::vector<uint8_t> from(size_t(bytes), 1);
    std::vector<uint8_t> to(size_t(bytes), 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), size_t(bytes));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}

void board_redraw(benchmark::State& state) {
    Board board;
    board.redraw(); // prepares the stored pictures once, as the first paint does
    for (auto _ : state)
        board.redraw();
    state.SetBytesProcessed(int64_t(state.iterations()) * kRedrawBytes);
}
void memcpy_redraw(benchmark::State& state) {
    memcpy_bytes(state, kRedrawBytes);
}

void drag_step(benchmark::State& state) {
    Board board;
    board.redraw();
    int32_t x = 100;
    for (auto _ : state) {
        board.drag_step(x);
        x = x < 600 ? x + 4 : 100;
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kDragBytes);
}
void memcpy_drag(benchmark::State& state) {
    memcpy_bytes(state, kDragBytes);
}

BENCHMARK(board_redraw);
BENCHMARK(memcpy_redraw);
BENCHMARK(drag_step);
BENCHMARK(memcpy_drag);

} // namespace

int main(int argc, char** argv) {
    setenv("QUILLMOOR_PLATFORM", "headless", 1);
    std::string error;
    if (!platform::initialize(error))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    platform::shutdown();
    return 0;
}
