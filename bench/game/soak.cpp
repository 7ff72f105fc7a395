// A soak of the real game image on the headless platform: games started
// and played with random drops through the mouse (the rules accept or
// refuse each), given up with New Game, many times over. Prints the live
// runtime objects and the process's resident memory at the start and the
// end: neither should grow with the number of games.
//
//   soak [games] [drops per game]
#include "../../tests/game/board/board_driver.h"
#include "../../tests/game/image/image_loader.h"
#include "game/cards.h"
#include "game/main_routines.h"
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace {

using namespace boardtest;

struct BoardImage {
    game::MainRoutines* module;
    game::Object* main_window;
    game::Object* canvas;
};

// Objects are linked front to back in one list: walk it from any of them.
int live_objects(const game::Object* any) {
    const game::Object* head = any;
    while (head->prev)
        head = head->prev;
    int count = 0;
    for (const game::Object* o = head; o; o = o->next)
        ++count;
    return count;
}

long resident_kb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

int32_t centre_x(int32_t x) {
    return game::cell_left(x, 39, 1) + 19;
}
int32_t centre_y(int32_t y) {
    return game::cell_top(y, 55, 1) + 27;
}

} // namespace

int main(int argc, char** argv) {
    const int games = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int drops = argc > 2 ? std::atoi(argv[2]) : 40;
    setenv("QUILLMOOR_PLATFORM", "headless", 1);
    // The games take hours of virtual time (sounds and animations wait on
    // the virtual clock): the headless run must not end on its own before.
    setenv("QUILLMOOR_TIME_LIMIT_MS", "1000000000000", 1);
    setenv("QUILLMOOR_IDLE_END_MS", "4000000000", 1);
    char folder[] = "/tmp/quillmoor-bench-XXXXXX"; // no saved game comes back
    if (mkdtemp(folder))
        setenv("XDG_CONFIG_HOME", folder, 1);
    std::string error;
    if (!platform::initialize(error)) {
        std::fprintf(stderr, "soak: %s\n", error.c_str());
        return 1;
    }
    install_modules();
    std::vector<std::string> objects;
    std::stringstream list(GAME_IMAGE_OBJECTS);
    for (std::string path; std::getline(list, path, ',');)
        objects.push_back(path);
    void* entry = gametest::load_image(GAME_MANIFEST, "board_test_main", objects, GAME_BEVELKIT);
    if (!entry)
        return 1;
    BoardImage& b = *reinterpret_cast<BoardImage* (*)()>(entry)();
    game::MainRoutines& m = *b.module;
    pass(2);
    advance(3400);
    m.showShuffling = false;
    m.soundOn = false;
    m.cheatWarning = false;
    m.giveUpWarning = false;

    std::mt19937 random(12345);
    auto click = [&](int32_t x, int32_t y) {
        mouse_down(b.main_window, x, y);
        mouse_up(b.main_window, x, y);
        pass(2);
    };
    long moves = 0;
    for (int g = 0; g <= games; ++g) {
        if (g == 1 || g == 10 || g == 100 || g == games || (g % 1000 == 0 && g > 0))
            std::printf("after %d games: %d live objects, %ld kB resident, %ld moves\n", g,
                        live_objects(b.module ? &b.module->header : nullptr), resident_kb(), moves);
        if (g == games)
            break;
        if (g == 0)
            click(centre_x(14), centre_y(5)); // the first game
        else
            shortcut(b.main_window, 'N');
        pass(2);
        for (int d = 0; d < drops && !m.gameOver; ++d) {
            const int32_t slot = 14 + int32_t(random() % 4);
            const int32_t code = m.grid.at(slot, 5);
            if (!game::is_face_up(code)) {
                click(centre_x(slot), centre_y(5)); // deal
                continue;
            }
            const int32_t x = 1 + int32_t(random() % 12), y = 1 + int32_t(random() % 9);
            mouse_down(b.main_window, centre_x(slot), centre_y(5));
            pass();
            mouse_move(b.main_window, centre_x(x), centre_y(y));
            pass();
            mouse_up(b.main_window, centre_x(x), centre_y(y));
            pass(2);
            if (m.grid.at(x, y) == code)
                ++moves;
        }
    }
    return 0;
}
