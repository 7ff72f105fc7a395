// CPU of the board on the headless platform, with the real game image: one
// step of a drag (the two strips restored and the card drawn) and one full
// redraw of the board (built in boardPicture, copied to the screen).
#include "../../tests/game/board/board_driver.h"
#include "../../tests/game/image/image_loader.h"
#include "game/cards.h"
#include "game/main_routines.h"
#include "platform/platform.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <sstream>

namespace {

using namespace boardtest;

struct BoardImage {
    game::MainRoutines* module;
    game::Object* main_window;
    game::Object* canvas;
};

BoardImage& image() {
    static BoardImage* loaded = [] {
        std::vector<std::string> objects;
        std::stringstream list(GAME_IMAGE_OBJECTS);
        for (std::string path; std::getline(list, path, ',');)
            objects.push_back(path);
        void* entry =
            gametest::load_image(GAME_MANIFEST, "board_test_main", objects, GAME_BEVELKIT);
        BoardImage* b = reinterpret_cast<BoardImage* (*)()>(entry)();
        pass(2);
        advance(3400); // the splash goes
        // A game, dealt face up.
        for (int i = 0; i < 2; ++i) {
            mouse_down(b->main_window, 541, 252);
            mouse_up(b->main_window, 541, 252);
            pass(2);
        }
        if (!visible(b->main_window) || b->module->deckPos != 5)
            std::abort(); // the board is not set up as measured
        return b;
    }();
    return *loaded;
}

void BM_DragStep(benchmark::State& state) {
    BoardImage& b = image();
    mouse_down(b.main_window, 541, 252);
    pass();
    mouse_move(b.main_window, 400, 200);
    pass(); // the first drag event draws the card and waits for its sound
    int32_t x = 400;
    for (auto _ : state) {
        x = x == 400 ? 403 : 400;
        mouse_move(b.main_window, x, 200 + (x - 400));
        pass();
    }
    if (!b.module->grid.at(14, 5) || !captured())
        state.SkipWithError("no card was being dragged");
    mouse_up(b.main_window, 541, 252);
    pass(2);
}
BENCHMARK(BM_DragStep);

void BM_FullRedraw(benchmark::State& state) {
    BoardImage& b = image();
    for (auto _ : state)
        repaint(b.main_window);
    if (!visible(b.main_window))
        state.SkipWithError("the board was closed");
}
BENCHMARK(BM_FullRedraw);

} // namespace

int main(int argc, char** argv) {
    setenv("QUILLMOOR_PLATFORM", "headless", 1);
    // The loops pass through the main loop millions of times, each moving
    // the virtual clock: the headless run must not end on its own meanwhile.
    setenv("QUILLMOOR_TIME_LIMIT_MS", "1000000000000", 1);
    setenv("QUILLMOOR_IDLE_END_MS", "4000000000", 1);
    char folder[] = "/tmp/quillmoor-bench-XXXXXX"; // no saved game comes back
    if (mkdtemp(folder))
        setenv("XDG_CONFIG_HOME", folder, 1);
    std::string error;
    if (!platform::initialize(error))
        return 1;
    install_modules();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
