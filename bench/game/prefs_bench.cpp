// The preferences file with 100 move records (15,538 lines): prefsWrite
// beside one buffered write of the same bytes with the same sync and
// rename, and the reading at start-up beside reading the bytes.
#include "game/main_routines.h"
#include "game/preferences.h"
#include "game/rules.h"
#include "platform/platform.h"
#include "runtime/modules.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Raw storage for the main routines object, aligned to 16 bytes: set_up_game builds the object in
// place here and points g_main_routines at it, and it is never destroyed.
alignas(16) unsigned char g_module[sizeof(game::MainRoutines)];
// The temporary folder that main creates and sets as XDG_CONFIG_HOME; prefs_file builds its path
// under it.
std::string g_folder;

fs::path prefs_file() {
    // The benchmarks take this as the game's preferences file: file_bytes reads it and the
    // buffered write renames onto it.
    return fs::path(g_folder) / "quillmoor" / "qmw20.qmp";
}

std::string file_bytes() {
    // When the file cannot be read, nothing is copied into the stream and the result is an empty
    // string.
    std::ifstream in(prefs_file(), std::ios::binary);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

// A game just started, with its board recorded 100 times.
void set_up_game() {
    // The object is built in place with its header holding one reference, and g_main_routines
    // points at it before setAllDefaults and newGame run.
    auto* m = reinterpret_cast<game::MainRoutines*>(g_module);
    m->header.refs = 1;
    MainRoutines_Constructor(&m->header, nullptr);
    g_main_routines = m;
    game::setAllDefaults();
    m->showShuffling = false;
    game::newGame();
    // Each of the records 1 to 100 copies all 17 x 9 board cells, then stores booksDone and
    // deckPos in slots (13, 1) and (13, 2) of the same record. That is 153 stored values per
    // record, the 153 in the lines counter.
    for (int32_t k = 1; k <= 100; ++k) {
        for (int32_t x = 1; x <= 17; ++x) {
            for (int32_t y = 1; y <= 9; ++y)
                m->undoHistory.set(x, y, k, m->grid.at(x, y));
        }
        m->undoHistory.set(13, 1, k, m->booksDone);
        m->undoHistory.set(13, 2, k, m->deckPos);
    }
    // The move count matches the 100 records; BM_PrefsRead100Moves checks that this value comes
    // back.
    m->moveCount = 100;
}

void BM_PrefsWrite100Moves(benchmark::State& state) {
    for (auto _ : state) {
        // Each iteration writes the whole file again; a failed write marks the run with an error
        // but the loop goes on.
        if (!game::prefsWrite())
            state.SkipWithError("not written");
    }
    // The line count is worked out, not counted: 238 + 153 * 100 = 15,538. The byte count is the
    // size of the file after the last write.
    state.counters["lines"] = 238 + 153 * 100;
    state.counters["bytes"] = double(file_bytes().size());
}
BENCHMARK(BM_PrefsWrite100Moves)->Unit(benchmark::kMillisecond);

// The same bytes in one buffered write, synced and renamed like the game's.
void BM_BufferedWriteSameBytes(benchmark::State& state) {
    // These bytes come from the file that main wrote before any benchmark ran, so the content
    // matches what prefsWrite produces.
    const std::string bytes = file_bytes();
    const std::string temporary = prefs_file().string() + ".bench";
    for (auto _ : state) {
        FILE* out = std::fopen(temporary.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fflush(out);
        // fflush must come first: it moves the stdio buffer into the kernel, and only then can
        // fsync push the data to the disk.
        fsync(fileno(out));
        std::fclose(out);
        std::rename(temporary.c_str(), prefs_file().c_str());
        // The folder is synced after the rename so that the changed directory entry also reaches
        // the disk.
        const int folder = open(prefs_file().parent_path().c_str(), O_RDONLY | O_DIRECTORY);
        fsync(folder);
        close(folder);
    }
}
BENCHMARK(BM_BufferedWriteSameBytes)->Unit(benchmark::kMillisecond);

void BM_PrefsRead100Moves(benchmark::State& state) {
    for (auto _ : state)
        game::prefsRead();
    // After the loop, the move count must be the 100 that set_up_game wrote, or the run is marked
    // with an error.
    if (g_main_routines->moveCount != 100)
        state.SkipWithError("the game was not restored");
}
BENCHMARK(BM_PrefsRead100Moves)->Unit(benchmark::kMillisecond);

void BM_ReadTheBytes(benchmark::State& state) {
    for (auto _ : state) {
        std::string bytes = file_bytes();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ReadTheBytes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    char pattern[] = "/tmp/quillmoor-bench-XXXXXX";
    g_folder = mkdtemp(pattern);
    // The config home is set before the platform starts and before any preferences are written, so
    // every file goes into the temporary folder.
    setenv("XDG_CONFIG_HOME", g_folder.c_str(), 1);
    setenv("QUILLMOOR_PLATFORM", "headless", 1);
    std::string error;
    rt::install_runtime_modules();
    if (!platform::initialize(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    set_up_game();
    // One write before the benchmarks makes the file exist for the copy and read benchmarks, even
    // when a filter runs them alone.
    game::prefsWrite();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platform::shutdown();
    // The folder and every file in it are removed only after the platform has shut down.
    fs::remove_all(g_folder);
    return 0;
}
