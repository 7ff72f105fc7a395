// Whole headless runs through a small main loop like the runtime's.
#include "platform/headless/script.h"
#include "platform_fixture.h"

#include <fstream>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {
// Written by the window handler and the loop. `quit` stays false if the pass limit ends the loop,
// so tests that expect quit fail instead of hanging.
struct RunLog {
    std::vector<std::string> events;
    int loop_passes = 0;
    bool quit = false;
};

// Waits for and dispatches messages until quit (or a generous pass limit,
// which would mean the run never ends by itself).
void run_loop(RunLog& log) {
    // The quit message is not dispatched. Seeing it ends the loop at once.
    for (log.loop_passes = 0; log.loop_passes < 100000; ++log.loop_passes) {
        Message m = wait_message();
        if (m.kind == msg::quit) {
            log.quit = true;
            return;
        }
        dispatch_message(m);
    }
}

// A window that records clicks and close requests and quits when it goes,
// as an application's main window does.
WindowId app_window(RunLog& log, int refuse_closes = 0) {
    WindowSpec spec;
    spec.rect = {0, 0, 100, 80};
    spec.title = "Main";
    // Shared ownership lets every copy of the handler count down the same refusal counter.
    auto refusals = std::make_shared<int>(refuse_closes);
    // `log` is captured by reference and must outlive the window, which lasts until the run ends.
    spec.proc = [&log, refusals](const Message& m) {
        switch (m.kind) {
        case msg::left_down:
            log.events.push_back("down " + std::to_string(m.x) + "," + std::to_string(m.y) + " @" +
                                 std::to_string(m.time_ms));
            break;
        case msg::close_request:
            log.events.push_back("close");
            if (*refusals != 0) {
                --*refusals;
                // Returning here skips `default_window_proc`, and this is how the handler refuses
                // the close.
                return 0;
            }
            break;
        case msg::destroy:
            // Quitting on destroy is what lets `run_loop` return after the window closes.
            post_quit_message(0);
            break;
        case msg::key_down:
            log.events.push_back("key " + std::to_string(m.wparam));
            break;
        }
        return default_window_proc(m);
    };
    std::string error;
    return create_window(spec, error);
}

std::string write_script(const std::string& name, const std::string& text) {
    std::string path = ::testing::TempDir() + "/" + name;
    // The temporary stream flushes and closes at the end of this statement, so the file is
    // complete before its path is returned.
    std::ofstream(path) << text;
    return path;
}

class HeadlessRun : public ::testing::Test {
  protected:
    void start(const std::string& script = "") {
        // The backend reads these variables in `initialize`, so they must be set first. An empty
        // script name unsets the variable so an earlier test's script does not carry over.
        setenv("QUILLMOOR_PLATFORM", "headless", 1);
        if (script.empty())
            unsetenv("QUILLMOOR_SCRIPT");
        else
            setenv("QUILLMOOR_SCRIPT", script.c_str(), 1);
        setenv("QUILLMOOR_SNAPSHOTS", ::testing::TempDir().c_str(), 1);
        std::string error;
        ASSERT_TRUE(initialize(error)) << error;
    }
    void TearDown() override {
        // Shuts the backend down after each test and clears the variables `start` set. The
        // platform variable stays headless.
        shutdown();
        unsetenv("QUILLMOOR_SCRIPT");
        unsetenv("QUILLMOOR_SNAPSHOTS");
    }
};
} // namespace

TEST_F(HeadlessRun, WithoutAScriptTheRunEndsByClosingTheWindows) {
    start();
    RunLog log;
    app_window(log);
    run_loop(log);
    EXPECT_TRUE(log.quit);
    // With no script the run ends by asking the window to close. The window accepts, its destroy
    // posts quit, and `close` is the only event.
    EXPECT_EQ(log.events, (std::vector<std::string>{"close"}));
}

TEST_F(HeadlessRun, ScriptedInputArrivesAtItsVirtualTimeThenTheRunEnds) {
    // The click is due at 100 ms of virtual time and the key at 500 ms. The snapshot writes
    // after-clicks.png into the snapshots folder set by `start`.
    start(write_script("clicks.txt",
                       "wait 100\nclick 10 20\nwait 400\nkey Enter\nsnapshot after-clicks\n"));
    RunLog log;
    app_window(log);
    run_loop(log);
    EXPECT_TRUE(log.quit);
    ASSERT_EQ(log.events.size(), 3u);
    EXPECT_EQ(log.events[0].rfind("down 10,20 @", 0), 0u);
    // The prefix "down 10,20 @" is 12 characters long, so what follows is the click's time.
    int at = std::stoi(log.events[0].substr(12));
    EXPECT_GE(at, 100);
    EXPECT_LT(at, 110);
    EXPECT_EQ(log.events[1], "key " + std::to_string(key::enter));
    // The close request comes only after the script has run out.
    EXPECT_EQ(log.events[2], "close");
    std::ifstream png(::testing::TempDir() + "/after-clicks.png");
    EXPECT_TRUE(png.good());
}

TEST_F(HeadlessRun, AnAnswerLineAnswersTheBoxTheCommandBeforeItOpens) {
    start(write_script("answer.txt", "click 5 5\nanswer cancel\n"));
    RunLog log;
    WindowSpec spec;
    spec.rect = {0, 0, 50, 50};
    MessageBoxResult got = MessageBoxResult::ok;
    spec.proc = [&got](const Message& m) {
        if (m.kind == msg::left_down)
            got = message_box(m.window, "Really?", "Question", MessageBoxStyle::error_ok_cancel);
        if (m.kind == msg::destroy)
            post_quit_message(0);
        return default_window_proc(m);
    };
    std::string error;
    create_window(spec, error);
    run_loop(log);
    EXPECT_EQ(got, MessageBoxResult::cancel);
}

TEST_F(HeadlessRun, AProgramThatRefusesToCloseIsStillEnded) {
    start();
    RunLog log;
    app_window(log, 1000);
    run_loop(log);
    EXPECT_TRUE(log.quit);
    // 1000 refusals outlast every request, so each close is refused and the run still ends.
    EXPECT_EQ(log.events.size(), 5u); // five rounds of close requests, then quit
}

TEST_F(HeadlessRun, ARepeatingTimerDoesNotKeepAScriptedRunAlive) {
    start(write_script("short.txt", "wait 20\n"));
    RunLog log;
    WindowId w = app_window(log);
    // Timer 1 fires every 10 ms, yet the run must still end once the 20 ms script is done.
    set_timer(w, 1, 10);
    run_loop(log);
    EXPECT_TRUE(log.quit);
}

// A handler that loops on the clock and the button state, as a drag
// animation does, still sees the scripted release.
TEST_F(HeadlessRun, ABusyLoopSeesScriptedInputThroughTheAsyncState) {
    start(write_script("busy.txt", "down 5 5\nwait 100\nup 5 5\n"));
    RunLog log;
    WindowSpec spec;
    spec.rect = {0, 0, 50, 50};
    uint32_t released_at = 0, pressed_at = 0;
    spec.proc = [&](const Message& m) {
        if (m.kind == msg::left_down) {
            pressed_at = tick_count_ms();
            // Each `tick_count_ms` read steps the virtual clock, so the busy loop moves time
            // towards the scripted release. The pass cap bounds the loop if the release never
            // came.
            for (int i = 0; i < 100000 && async_key_down(key::mouse_left); ++i)
                tick_count_ms();
            released_at = tick_count_ms();
        }
        if (m.kind == msg::destroy)
            post_quit_message(0);
        return default_window_proc(m);
    };
    std::string error;
    create_window(spec, error);
    run_loop(log);
    EXPECT_TRUE(log.quit);
    EXPECT_FALSE(async_key_down(key::mouse_left));
    // Unsigned difference of the two clock reads, bounded to a window around the scripted 100 ms
    // wait.
    EXPECT_GE(released_at - pressed_at, 100u);
    EXPECT_LT(released_at - pressed_at, 1000u);
}

// Random numbers are seeded from the virtual clock, so that a scripted run
// deals the same cards every time; reading the seed moves no clock.
TEST_F(HeadlessRun, TheRandomSeedIsTheVirtualClockWhenTheProgramAsks) {
    start(write_script("seed.txt", "wait 1234\nclick 5 5\n"));
    RunLog log;
    WindowSpec spec;
    spec.rect = {0, 0, 50, 50};
    uint32_t seed = 0, again = 0, clock = 0;
    spec.proc = [&](const Message& m) {
        if (m.kind == msg::left_down) {
            seed = random_seed_ms();
            again = random_seed_ms();
            clock = tick_count_ms();
        }
        if (m.kind == msg::destroy)
            post_quit_message(0);
        return default_window_proc(m);
    };
    std::string error;
    create_window(spec, error);
    run_loop(log);
    // The click comes after the 1234 ms wait, so the seed lies at or a little beyond 1234.
    EXPECT_GE(seed, 1234u);
    EXPECT_LT(seed, 1244u);
    EXPECT_EQ(again, seed);
    EXPECT_EQ(clock, seed + 1); // the clock's own read steps it
}

TEST_F(HeadlessRun, NoWindowsMeansQuit) {
    start();
    // No window was created, so the first message is already quit.
    Message m = wait_message();
    EXPECT_EQ(m.kind, msg::quit);
}

// Only a regular file of sensible size is read; everything else stops
// initialisation with the reason, never hangs or exhausts memory.
TEST_F(HeadlessRun, ScriptsThatCannotBeUsedStopInitialisationWithTheReason) {
    const std::string dir = ::testing::TempDir();
    mkdir((dir + "/script-folder").c_str(), 0755);
    // Removes a FIFO left by an earlier run. Its return value is ignored because the file may not
    // exist.
    unlink((dir + "/script-fifo").c_str());
    // Opening a FIFO for reading would wait for a writer, which is why the script reader must
    // refuse it instead.
    ASSERT_EQ(mkfifo((dir + "/script-fifo").c_str(), 0600), 0);
    const std::string big = write_script("big-script.txt", "");
    // A file one byte over the limit, made by extending an empty file.
    ASSERT_EQ(truncate(big.c_str(), off_t(headless::kMaxScriptBytes) + 1), 0);
    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {write_script("bad.txt", "click 1 2\nfly away\n"), "line 2: unknown command \"fly\""},
        {"/nonexistent/script.txt", "cannot read the input script \"/nonexistent/script.txt\""},
        {dir + "/script-folder", "is not a file but a folder"},
        {"/dev/zero", "\"/dev/zero\" is not a file"},
        {dir + "/script-fifo", "is not a file"},
        {big, "is longer than 16 MiB"},
        {"/nonexistent/odd\x1Bname", "\"/nonexistent/odd\\x1Bname\""},
    };
    setenv("QUILLMOOR_PLATFORM", "headless", 1);
    for (const Case& c : cases) {
        setenv("QUILLMOOR_SCRIPT", c.path.c_str(), 1);
        std::string error;
        EXPECT_FALSE(initialize(error)) << c.path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
    }
    unsetenv("QUILLMOOR_SCRIPT");
}

TEST_F(HeadlessRun, AScriptOfTheLargestSizeIsRead) {
    start(write_script("largest.txt",
                       std::string(headless::kMaxScriptBytes - 11, ' ') + "\nclick 1 2\n"));
    RunLog log;
    app_window(log);
    run_loop(log);
    ASSERT_FALSE(log.events.empty());
    EXPECT_EQ(log.events[0].rfind("down 1,2 ", 0), 0u);
}

// The time limit ends the run before any command due at or after it, also
// past 32 bits of milliseconds.
TEST_F(HeadlessRun, NoCommandRunsAtOrAfterTheTimeLimit) {
    struct Case {
        const char* limit; // nullptr: the default
        const char* script;
        std::vector<std::string> downs;
    };
    const Case cases[] = {
        {"1000", "wait 999\nclick 1 1\nwait 1\nclick 2 2\n", {"down 1,1"}},
        {"1000", "click 1 1\nwait 5000\nclick 2 2\n", {"down 1,1"}},
        {nullptr, "wait 2147483647\nwait 2147483647\nwait 2\nclick 3 3\n", {}},
        {"5000000000", "wait 4294967300\nclick 4 4\n", {"down 4,4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        if (c.limit)
            setenv("QUILLMOOR_TIME_LIMIT_MS", c.limit, 1);
        else
            unsetenv("QUILLMOOR_TIME_LIMIT_MS");
        start(write_script("limit.txt", c.script));
        RunLog log;
        app_window(log);
        run_loop(log);
        EXPECT_TRUE(log.quit);
        std::vector<std::string> downs;
        for (const std::string& e : log.events) {
            if (e.rfind("down", 0) == 0)
                downs.push_back(e.substr(0, e.find(" @")));
        }
        EXPECT_EQ(downs, c.downs);
        // Each case starts the backend again, so the previous run is shut down first. `TearDown`
        // handles the last one.
        shutdown();
    }
    unsetenv("QUILLMOOR_TIME_LIMIT_MS");
}

// A scripted position far outside the screen reaches the program clamped to
// the coordinate range, not wrapped round to the other side.
TEST_F(HeadlessRun, HugeScriptCoordinatesSaturate) {
    start(write_script("far.txt", "move 2147483647 2147483647\n"));
    WindowSpec spec;
    spec.rect = {100, 100, 200, 180};
    std::vector<Point> seen;
    spec.proc = [&seen](const Message& m) {
        if (m.kind == msg::mouse_move)
            seen.push_back(cursor_pos());
        if (m.kind == msg::destroy)
            post_quit_message(0);
        return default_window_proc(m);
    };
    std::string error;
    WindowId w = create_window(spec, error);
    ASSERT_TRUE(set_frame_band(w, 20));
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // The window sits at (100,100) with a frame band, so converting adds a positive offset.
    // Results clamp to the `int32_t` ends instead of wrapping.
    EXPECT_EQ(client_to_screen(w, {kMax, kMax}), (Point{kMax, kMax}));
    EXPECT_EQ(screen_to_client(w, {-kMax, -kMax}), (Point{kMin, kMin}));
    RunLog log;
    run_loop(log);
    ASSERT_EQ(seen.size(), 1u);
    // The scripted move far off the screen reaches the handler clamped to the largest coordinate.
    EXPECT_EQ(seen[0], (Point{kMax, kMax}));
}

// Every platform variable of the headless backend is checked at start: a
// bad value stops initialisation with a reason naming the variable and the
// value (escaped), never silently falls back to the default.
TEST_F(HeadlessRun, BadPlatformVariablesStopInitialisation) {
    // An existing file, given where a folder is required.
    const std::string file = write_script("not-a-folder.txt", "");
    struct Case {
        const char* variable;
        std::string value;
        std::string reason; // empty: the value is good
    };
    // By these cases the idle end allows 0 up to 4294967295, the time limit accepts 2^64 - 1, and
    // the screen accepts 640x480 through 16384x16384, while 639 or 16385 in either position is
    // refused.
    const Case cases[] = {
        {"QUILLMOOR_IDLE_END_MS", "abc",
         "QUILLMOOR_IDLE_END_MS must be a whole number of "
         "milliseconds (at most 4294967295), not \"abc\""},
        {"QUILLMOOR_IDLE_END_MS", "-1", "not \"-1\""},
        {"QUILLMOOR_IDLE_END_MS", "4294967296", "not \"4294967296\""},
        {"QUILLMOOR_IDLE_END_MS", "0", ""},
        {"QUILLMOOR_TIME_LIMIT_MS", "10s", "QUILLMOOR_TIME_LIMIT_MS must be a whole number"},
        {"QUILLMOOR_TIME_LIMIT_MS", "18446744073709551615", ""},
        {"QUILLMOOR_SCREEN", "800", "QUILLMOOR_SCREEN must be WIDTHxHEIGHT"},
        {"QUILLMOOR_SCREEN", "639x480", "not \"639x480\""},
        {"QUILLMOOR_SCREEN", "16385x480", "not \"16385x480\""},
        {"QUILLMOOR_SCREEN", "99999999999x480", "not \"99999999999x480\""},
        {"QUILLMOOR_SCREEN", "800x600x", "not \"800x600x\""},
        {"QUILLMOOR_SCREEN", "640x480", ""},
        {"QUILLMOOR_SCREEN", "16384x16384", ""},
        {"QUILLMOOR_AUDIO", "off", "QUILLMOOR_AUDIO must be none or unset, not \"off\""},
        {"QUILLMOOR_AUDIO", "none", ""},
        {"QUILLMOOR_SNAPSHOTS", "/nonexistent/shots",
         "QUILLMOOR_SNAPSHOTS must name an existing folder, not \"/nonexistent/shots\""},
        {"QUILLMOOR_SNAPSHOTS", file, "QUILLMOOR_SNAPSHOTS must name an existing folder"},
        {"QUILLMOOR_SOUND_RECORD", "/nonexistent/sound.wav",
         "QUILLMOOR_SOUND_RECORD must name a file in an existing folder"},
        {"QUILLMOOR_SOUND_RECORD", ::testing::TempDir(), "QUILLMOOR_SOUND_RECORD must name a file"},
        {"QUILLMOOR_SOUND_RECORD", ::testing::TempDir() + "/sound.wav", ""},
        {"QUILLMOOR_PLATFORM", "vga\x07", "unknown QUILLMOOR_PLATFORM \"vga\\x07\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + "=" + c.value);
        // Reset on every pass because the last case sets the platform variable to a bad value, and
        // a leftover script would add its own reasons.
        setenv("QUILLMOOR_PLATFORM", "headless", 1);
        unsetenv("QUILLMOOR_SCRIPT");
        setenv(c.variable, c.value.c_str(), 1);
        std::string error;
        const bool started = initialize(error);
        EXPECT_EQ(started, c.reason.empty()) << error;
        if (!c.reason.empty()) {
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
        // Called whether or not `initialize` succeeded, so each case starts from a stopped
        // backend.
        shutdown();
        unsetenv(c.variable);
    }
    setenv("QUILLMOOR_PLATFORM", "headless", 1);
}

TEST_F(HeadlessRun, UnknownBackendIsRefused) {
    setenv("QUILLMOOR_PLATFORM", "vga", 1);
    std::string error;
    EXPECT_FALSE(initialize(error));
    // The refusal names the unknown value.
    EXPECT_NE(error.find("vga"), std::string::npos);
    setenv("QUILLMOOR_PLATFORM", "headless", 1);
}
