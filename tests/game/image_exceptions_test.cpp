// Exceptions raised inside the game's image code, compiled by GCC with the
// image assembler's tables: the unwinder walks the game's frames over real
// tables only, to an uncaught end or back to the raiser.
#include "image/image_loader.h"
#include "runtime/core/core.h"
#include "runtime/image/loader.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <sstream>

namespace gametest {
namespace {

const uint8_t kShortestCallSiteTable[] = {0xEB, 0x03, 0x90, 0xEB, 0x00};

std::vector<std::string> image_objects() {
    std::vector<std::string> out;
    std::stringstream list(GAME_IMAGE_OBJECTS);
    for (std::string path; std::getline(list, path, ',');)
        out.push_back(path);
    return out;
}

// Counts, from the message box of the uncaught end, the frames whose return
// address lies in the image's code, and whether each has a call-site table
// behind its call and a cleared exception slot.
uint32_t report_image_frames() {
    const rt::Block& code = rt::loaded_image().code;
    const uintptr_t begin = reinterpret_cast<uintptr_t>(code.bytes);
    const uintptr_t end = begin + code.size;
    int frames = 0;
    bool all_tabled = true;
    auto frame = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    for (int depth = 0; depth < 200 && frame; ++depth) {
        const uintptr_t caller = *reinterpret_cast<uintptr_t*>(frame);
        const uintptr_t ret = *reinterpret_cast<uintptr_t*>(frame + 4);
        if (ret >= begin && ret + 5 <= end) {
            ++frames;
            all_tabled =
                all_tabled &&
                std::memcmp(reinterpret_cast<void*>(ret), kShortestCallSiteTable, 5) == 0 &&
                *reinterpret_cast<uint32_t*>(caller - 4) == 0;
        }
        if (caller <= frame || caller - frame > (1u << 20))
            break;
        frame = caller;
    }
    std::fprintf(stderr, "image frames on the stack: %d, %s\n", frames,
                 all_tabled ? "each with its tables" : "NOT ALL WITH TABLES");
    return 0;
}

[[noreturn]] void run_out_of_bounds() {
    void* entry = load_image(GAME_MANIFEST, "game_test_out_of_bounds", image_objects());
    if (!entry)
        std::exit(2);
    rt::runtime_hooks().message_box_owner = report_image_frames;
    reinterpret_cast<void (*)()>(entry)();
    std::exit(3); // the exception came back
}

TEST(GameImageExceptions, AnOutOfBoundsReadInGameCodeGoesUpThroughItsFramesToTheUncaughtEnd) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(run_out_of_bounds(), ::testing::ExitedWithCode(1),
                "image frames on the stack: [3-9], each with its tables\n"
                ".*An exception of class OutOfBoundsException was not handled");
}

// The same arithmetic as quit_at_depth in image/exception_entries.cpp.
int32_t expected_after_quit(int32_t depth, int32_t seed) {
    if (depth == 0)
        return seed;
    const int32_t a = seed * 3 + depth;
    const int32_t b = seed ^ 0x55;
    const int32_t c = seed + depth * 7;
    return expected_after_quit(depth - 1, a + b) + a * 5 + b * 11 + c * 13;
}

[[noreturn]] void run_quit_through_frames() {
    void* entry = load_image(GAME_MANIFEST, "game_test_quit_through_frames", image_objects());
    if (!entry)
        std::exit(2);
    const int32_t got = reinterpret_cast<int32_t (*)(int32_t)>(entry)(1234);
    std::fprintf(stderr, "after the quit: %d, expected %d\n", got, expected_after_quit(4, 1234));
    std::exit(got == expected_after_quit(4, 1234) ? 0 : 4);
}

TEST(GameImageExceptions, AnUncaughtEndExceptionReturnsThroughGameFramesWithTheirRegistersKept) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(run_quit_through_frames(), ::testing::ExitedWithCode(0), "after the quit");
}

} // namespace
} // namespace gametest
