// Fault reports of the object layer, passed to the reporters the core
// installs, or written to stderr when there are none.
#include "runtime/objects/fault.h"

#include <cstdio>
#include <cstdlib>

namespace rt {
namespace {

FaultReporters g_reporters;
void (*g_out_of_memory_steps[kMaxOutOfMemorySteps])() = {};
int g_out_of_memory_step_count = 0;

} // namespace

void set_fault_reporters(const FaultReporters& reporters) {
    g_reporters = reporters;
}

void runtime_assertion(int code, const char* file, int line) {
    if (g_reporters.assertion) {
        g_reporters.assertion(code, file, line);
        return;
    }
    std::fprintf(stderr, "quillmoor: failed assertion %d at %s : %d\n", code, file ? file : "",
                 line);
}

void uncaught_end_exception() {
    if (g_reporters.uncaught_end_exception)
        g_reporters.uncaught_end_exception();
}

void uncaught_exception(std::string_view class_name) {
    if (g_reporters.uncaught_exception)
        g_reporters.uncaught_exception(class_name);
    // A reporter that returns, or none: the process cannot carry on.
    std::fprintf(stderr, "quillmoor: uncaught exception %.*s\n", int(class_name.size()),
                 class_name.data());
    std::fflush(nullptr);
    std::_Exit(1);
}

bool add_out_of_memory_step(void (*step)()) {
    if (!step || g_out_of_memory_step_count == kMaxOutOfMemorySteps)
        return false;
    g_out_of_memory_steps[g_out_of_memory_step_count++] = step;
    return true;
}

void runtime_out_of_memory() {
    // A step that runs out of memory itself comes back here: the steps run once.
    static bool ending = false;
    if (!ending) {
        ending = true;
        for (int i = 0; i < g_out_of_memory_step_count; ++i)
            g_out_of_memory_steps[i]();
    }
    std::fputs("quillmoor: out of memory\n", stderr);
    std::fflush(nullptr);
    std::_Exit(1);
}

} // namespace rt
