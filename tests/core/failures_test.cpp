// The assertion dialog, uncaught exceptions, the stack check and quitting.
#include "platform/platform.h"
#include "runtime/core/core.h"
#include "runtime/image/image.h"
#include "runtime/objects/objects.h"

#include <gtest/gtest.h>

namespace rt {
void set_stack_limit_below_here();
}

namespace {

// Builds a packed project-settings record and applies it. The given text follows four empty texts,
// in the place the uncaught-exception dialog reads it from. The death tests below show %1 in that
// text replaced by the exception's class name.
void use_message_four(const std::string& text) {
    rt::PackedWriter out;
    out.byte(1);
    out.big_endian_word(0);
    out.big_endian_word(1);
    out.integer(0);
    out.integer(5);
    for (int i = 0; i < 4; ++i)
        out.text("");
    out.text(text);
    out.byte(0);
    out.text("Test");
    rt::apply_project_settings(out.bytes().data(), uint32_t(out.bytes().size()));
}

// The first call checks the dialog's whole text: the code, then the file and line after a blank
// line. The second shows that a null file and zero line still give a place line, with nothing
// before the colon.
TEST(AssertionDialog, ShowsCodeFileAndLineAndContinuesOnOk) {
    platform::headless::take_message_box_log();
    platform::headless::queue_message_box_answer(platform::MessageBoxResult::ok);
    rt::runtime_assertion(4, "objects.cpp", 462);
    rt::runtime_assertion(3, nullptr, 0);
    auto log = platform::headless::take_message_box_log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "|Failed Assertion: 4\nPress OK to Continue\nPress Cancel to Quit.\n\n"
                      "Please report what caused this error\nalong with the information below.\n\n"
                      " objects.cpp : 462");
    EXPECT_NE(log[1].find("Failed Assertion: 3\n"), std::string::npos);
    EXPECT_NE(log[1].find("\n\n  : 0"), std::string::npos);
}

TEST(AssertionDialogDeathTest, CancelEndsTheProcess) {
    // Cancel must end the process with status 0. If runtime_assertion returned instead,
    // std::exit(7) would turn that into a failure.
    EXPECT_EXIT(
        {
            platform::headless::queue_message_box_answer(platform::MessageBoxResult::cancel);
            rt::runtime_assertion(2, nullptr, 0);
            std::exit(7); // not reached
        },
        testing::ExitedWithCode(0), "");
}

TEST(UncaughtExceptionDeathTest, ShowsMessageFourWithTheClassNameAndEnds) {
    // The expected output is a regular expression, so .* spans the \r between the two lines. Every
    // %1 is replaced, and the process ends with status 1.
    EXPECT_EXIT(
        {
            use_message_four("An exception of class %1 was not handled.\r%1 again.");
            rt::raise_nil_object();
            std::exit(7);
        },
        testing::ExitedWithCode(1),
        "An exception of class NilObjectException was not handled.*NilObjectException again.");
}

// Each level keeps about a kilobyte of stack alive across its call and asks
// for the stack check, as compiled recursive code does.
__attribute__((noinline)) int recurse(int depth) {
    // volatile keeps the frame and its marker on the stack. The check after the recursive call
    // then counts a level only if its frame survived the deeper calls, so 500 means every level
    // kept its marker.
    volatile char frame[1000];
    frame[0] = char(depth);
    RuntimeStackCheck();
    if (depth == 0)
        return 0;
    int below = recurse(depth - 1);
    return below + (frame[0] == char(depth) ? 1 : 0);
}

TEST(StackCheck, ShallowRecursionPasses) {
    // The limit is measured from this point, so 500 levels of about a kilobyte each must fit
    // within it.
    rt::set_stack_limit_below_here();
    EXPECT_EQ(recurse(500), 500);
}

TEST(StackCheckDeathTest, RecursionPastTheLimitRaisesStackOverflow) {
    // At about a kilobyte a level, 2000 levels pass the limit. The stack check then raises
    // stackOverflowException, which nothing catches, so message four names the class and the
    // process exits with 1.
    EXPECT_EXIT(
        {
            use_message_four("Unhandled %1");
            rt::set_stack_limit_below_here();
            recurse(2000);
            std::exit(7);
        },
        testing::ExitedWithCode(1), "Unhandled stackOverflowException");
}

bool g_asked = false;

TEST(ApplicationQuit, AWindowThatCancelsCloseAbandonsTheQuit) {
    rt::RuntimeHooks& hooks = rt::runtime_hooks();
    // Returning true stands for a window whose CancelClose objects, so the quit is abandoned. The
    // hook is cleared at the end so that it cannot reach later tests in this process.
    hooks.any_window_cancels_close = [] {
        g_asked = true;
        ApplicationQuit(); // a quit inside CancelClose does nothing
        return true;
    };
    ApplicationQuit();
    EXPECT_TRUE(g_asked);
    EXPECT_FALSE(rt::quit_requested());
    hooks.any_window_cancels_close = nullptr;
}

TEST(ApplicationQuitDeathTest, WithoutObjectionsItClosesWindowsAndSetsTheQuitFlag) {
    // The hook reports a closed window three times, then false on the fourth call, leaving closed
    // at -1. Status 42 therefore needs both the quit flag and that fourth call.
    EXPECT_EXIT(
        {
            static int closed = 3;
            rt::runtime_hooks().close_front_window = [] { return closed-- > 0; };
            ApplicationQuit(); // the EndException nobody catches comes back here
            std::exit(rt::quit_requested() && closed < 0 ? 42 : 7);
        },
        testing::ExitedWithCode(42), "");
}

} // namespace
