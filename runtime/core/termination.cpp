// The runtime's answer to a termination request (SIGTERM, SIGINT or SIGHUP,
// which the platform turns into a quit message): the orderly quit through
// ApplicationQuit, so that the application's Close handler runs, from
// wherever the program is, even inside a busy loop of compiled code.
#include "runtime/core/core.h"

#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>

namespace rt {
namespace {

// How long (on the runtime's clock) compiled code may go on running after
// the quit path has run before the runtime ends the process itself: a busy
// loop that waits for something that will no longer come would otherwise
// keep the program alive.
constexpr uint32_t kRunOnAfterQuitMs = 500;

bool g_answered = false;
bool g_answering = false;
uint32_t g_answered_at = 0;

// The loop was left inside compiled code: finish the run here.
[[noreturn]] void end_run_from_compiled_code() {
    std::fputs("quillmoor: the program went on running after its quit; ending it\n", stderr);
    finish_run();
    platform::shutdown();
    std::fflush(nullptr);
    std::_Exit(0);
}

} // namespace

// The quit cannot be refused: a CancelClose handler that abandons it only
// keeps the application's Close handler from running; the loop ends anyway.
void answer_termination_request() {
    if (g_answered || platform::termination_signal() == 0)
        return;
    g_answered = true;
    g_answering = true;
    ApplicationQuit();
    g_answering = false;
    g_answered_at = millisecond_count();
    request_quit();
}

void termination_safe_point() {
    if (platform::termination_signal() == 0 || g_answering)
        return;
    if (!g_answered) {
        answer_termination_request();
        return;
    }
    if (!run_finishing() && millisecond_count() - g_answered_at >= kRunOnAfterQuitMs)
        end_run_from_compiled_code();
}

} // namespace rt
