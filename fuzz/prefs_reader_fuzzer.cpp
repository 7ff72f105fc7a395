// libFuzzer harness for the game's preferences file reader: the bytes of a
// file, read line by line through the runtime's text input stream into a
// fresh MainRoutines module.
//
// Input: the bytes of a preferences file.
#include "game/main_routines.h"
#include "game/preferences.h"
#include "game/presenter.h"
#include "game/rules.h"

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace game {
namespace {

Statistics g_counts;

void nothing() {
}
void no_message(String*) {
}
Statistics* counts() {
    return &g_counts;
}

} // namespace

Presenter g_presenter = {.redraw = nothing, .info_box = no_message, .statistics = counts};

} // namespace game

// A text input stream (owned) that owns `file`; in prefs_reader_stream.cpp.
extern "C" game::Object* fuzz_text_stream_on(int file);

// The reader's long loops let the runtime's periodic tasks run; there are
// none here.
extern "C" void RuntimeBackgroundTask() {
}

namespace {

alignas(16) unsigned char g_module[sizeof(game::MainRoutines)];

game::MainRoutines& fresh_module() {
    auto* m = reinterpret_cast<game::MainRoutines*>(g_module);
    if (g_main_routines)
        MainRoutines_Destructor(&m->header, nullptr);
    for (unsigned char& byte : g_module)
        byte = 0;
    m->header.refs = 1;
    MainRoutines_Constructor(&m->header, nullptr);
    g_main_routines = m;
    game::g_counts = {};
    game::setAllDefaults();
    return *m;
}

void check(bool condition) {
    if (!condition)
        std::abort();
}

bool within(int32_t value, int32_t low, int32_t high) {
    return value >= low && value <= high;
}

// What the rest of the game relies on after a read, whatever the bytes.
void check_module(const game::MainRoutines& m) {
    check(within(m.ruleSet, 1, 2) && within(m.gridSize, 1, 4) && within(m.kingsStart, 1, 6));
    check(within(m.moveDelay, 0, 100) && within(m.cardBack, 1, 22));
    check(within(m.moveCount, 0, 100) && within(m.deckPos, 0, 49) && within(m.booksDone, 0, 12));
    const game::Statistics& s = game::g_counts;
    check(s.standardWon >= 0 && s.standardWonCheating >= 0 && s.standardLost >= 0 &&
          s.easyWon >= 0 && s.easyWonCheating >= 0 && s.easyLost >= 0);
    for (int32_t x = 1; x <= 17; ++x) {
        for (int32_t y = 1; y <= 9; ++y) {
            const int32_t code = m.grid.at(x, y);
            check(within(code, 0, 52) || (code == 200 && y == 5 && x >= 14));
            for (int32_t k = 1; k <= m.moveCount; ++k) {
                const int32_t old = m.undoHistory.at(x, y, k);
                check(x == 13 ? within(old, 0, 49)
                              : within(old, 0, 52) || (old == 200 && y == 5 && x >= 14));
            }
        }
    }
    for (int32_t i = 1; i <= 48; ++i)
        check(within(m.deck.at(i), 0, 51));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    game::MainRoutines& m = fresh_module();
    const int file = memfd_create("qmw20.qmp", MFD_CLOEXEC);
    if (file < 0)
        return 0;
    for (size_t done = 0; done < size;) {
        const ssize_t n = write(file, data + done, size - done);
        if (n <= 0)
            break;
        done += size_t(n);
    }
    lseek(file, 0, SEEK_SET);
    game::Object* stream = fuzz_text_stream_on(file);
    game::read_preferences(stream);
    RuntimeUnlockObject(stream);
    check_module(m);
    return 0;
}
