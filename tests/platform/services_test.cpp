/*
 * Tests process spawning, shell open, dynamic library loading and screen queries through the
 * platform layer.
 */
#include "platform/core/spawn.h"
#include "platform_fixture.h"

#include <chrono>
#include <fstream>
#include <sys/stat.h>
#include <thread>

using namespace platform;

// The target reaches the program as one argument, untouched by any shell.
TEST(Spawn, ArgumentsArriveUnchangedWithoutAShell) {
    // The fake tool prints each argument followed by '|' to a temporary file, then renames it, so
    // the reader below never sees a half-written file.
    std::string dir = ::testing::TempDir() + "/fakebin";
    mkdir(dir.c_str(), 0755);
    std::string out = dir + "/args.txt";
    std::remove(out.c_str());
    std::string tool = dir + "/fake-open";
    std::ofstream(tool) << "#!/bin/sh\nprintf '%s|' \"$@\" > \"" << out << ".tmp\"\nmv \"" << out
                        << ".tmp\" \"" << out << "\"\n";
    chmod(tool.c_str(), 0755);
    std::string error;
    ASSERT_TRUE(core::spawn_detached({tool, "a b;$(touch x)|'q'"}, error)) << error;
    std::string got;
    for (int i = 0; i < 500 && got.empty(); ++i) { // waits for the child; no timing is checked
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        std::getline(in, got);
    }
    // The single argument arrives whole, with its spaces, ';', "$(...)" and quotes, followed by
    // the '|' the tool appends.
    EXPECT_EQ(got, "a b;$(touch x)|'q'|");
    // A missing program fails at once and fills in error.
    EXPECT_FALSE(core::spawn_detached({dir + "/missing-tool"}, error));
    EXPECT_FALSE(error.empty());
}

// On headless, shell_open records the target in core::shell_log; an empty target and one with an
// embedded NUL are refused.
TEST_F(HeadlessTest, ShellOpenRecordsOnHeadlessAndRefusesBadTargets) {
    std::string error;
    core::shell_log().clear();
    EXPECT_TRUE(shell_open("https://example.invalid/page", error));
    EXPECT_EQ(core::shell_log(), (std::vector<std::string>{"https://example.invalid/page"}));
    EXPECT_FALSE(shell_open("", error));
    EXPECT_FALSE(shell_open(std::string("a\0b", 3), error));
}

// cos(0.0) is exactly 1.0. A missing symbol sets library_error, a failed open names the library in
// it, and null handles or names give nullptr.
TEST(Library, OpensFindsAndReportsFailures) {
    void* lib = open_library("libm.so.6");
    ASSERT_NE(lib, nullptr) << library_error();
    auto cosine = reinterpret_cast<double (*)(double)>(library_symbol(lib, "cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(library_symbol(lib, "no_such_symbol_here"), nullptr);
    EXPECT_FALSE(library_error().empty());
    EXPECT_TRUE(close_library(lib));
    EXPECT_EQ(open_library("libdoesnotexist.so"), nullptr);
    EXPECT_NE(library_error().find("libdoesnotexist"), std::string::npos);
    EXPECT_EQ(open_library(nullptr), nullptr);
    EXPECT_EQ(library_symbol(nullptr, "cos"), nullptr);
}

// The headless platform reports one 1024x768 screen of depth 32; indexes other than 0 fail.
TEST_F(HeadlessTest, OneScreenWithSizeAndDepth) {
    ASSERT_EQ(screen_count(), 1);
    ScreenInfo s;
    ASSERT_TRUE(screen_info(0, s));
    EXPECT_EQ(s.bounds, (Rect{0, 0, 1024, 768}));
    EXPECT_EQ(s.depth, 32);
    EXPECT_FALSE(screen_info(1, s));
    EXPECT_FALSE(screen_info(-1, s));
}
