// The preferences file written and read by the game's sources compiled as
// image code, loaded into a child process on the headless platform.
#include "image/image_loader.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace gametest {
namespace {

// Must match PrefsRoundTrip in prefs_entry.cpp field for field, since the entry's returned pointer
// is read as this type.
struct PrefsRoundTrip {
    bool written;
    bool rewritten;
    int32_t move_count;
    int32_t card_back;
    bool sound_on;
    int32_t easy_lost;
    int32_t cells_differing;
};

std::vector<std::string> image_objects() {
    std::vector<std::string> out;
    std::stringstream list(GAME_IMAGE_OBJECTS);
    for (std::string path; std::getline(list, path, ',');)
        out.push_back(path);
    return out;
}

// Counts CRLF pairs only; a bare newline is not a line, and a missing file gives 0.
int count_lines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int lines = 0;
    // The search resumes two bytes on, so "\r\n\r\n" counts as two lines.
    for (size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2))
        ++lines;
    return lines;
}

[[noreturn]] void run_round_trip() {
    char pattern[] = "/tmp/quillmoor-image-prefs-XXXXXX";
    const std::string config = mkdtemp(pattern);
    // Set before the image loads, so the preferences file lands under this folder as
    // quillmoor/qmw20.qmp.
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    void* entry = load_image(GAME_MANIFEST, "game_test_prefs_round_trip", image_objects());
    if (!entry)
        std::exit(2);
    // Copied out before the folder is removed.
    const PrefsRoundTrip r = *reinterpret_cast<PrefsRoundTrip* (*)()>(entry)();
    const int lines = count_lines(config + "/quillmoor/qmw20.qmp");
    std::filesystem::remove_all(config);
    std::fprintf(
        stderr, "written %d rewritten %d lines %d moves %d back %d sound %d lost %d differing %d\n",
        r.written, r.rewritten, lines, r.move_count, r.card_back, r.sound_on, r.easy_lost,
        r.cells_differing);
    // The child always exits 0; pass or fail rests on the stderr line that EXPECT_EXIT matches.
    std::exit(0);
}

TEST(GameImagePrefs, ImageCodeWritesTheFileAndReadsTheGameBack) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        run_round_trip(), ::testing::ExitedWithCode(0),
        "written 1 rewritten 1 lines 697 moves 3 back 5 sound 0 lost 1234567 differing 0\n");
}

} // namespace
} // namespace gametest
