// How the object layer reports what it cannot handle itself: a failed
// consistency check, memory that cannot be had, an exception nothing
// catches. The dialogs and the orderly end of the process belong to the
// runtime core, which installs its reporters from above (see
// runtime/modules.cpp); until then each report goes to stderr.
#pragma once

#include <string_view>

namespace rt {

struct FaultReporters {
    // The assertion dialog; returns when the failed operation is to be skipped.
    void (*assertion)(int code, const char* file, int line) = nullptr;
    // The end of an unwind that found no handler for an EndException; the
    // raise then returns to its caller.
    void (*uncaught_end_exception)() = nullptr;
    // The end of an unwind that found no handler for anything else. Must not
    // return.
    void (*uncaught_exception)(std::string_view class_name) = nullptr;
};

// Installs `reporters`; an empty slot keeps the stderr report.
void set_fault_reporters(const FaultReporters& reporters);

// Reports through the installed reporters. Without one, an assertion is
// written to stderr and the caller carries on, an uncaught EndException
// returns, and any other uncaught exception ends the process with exit code 1.
void runtime_assertion(int code, const char* file, int line);
void uncaught_end_exception();
[[noreturn]] void uncaught_exception(std::string_view class_name);

// An allocation that may not fail could not be satisfied: the steps added
// below run, then the process ends at once with exit code 1.
[[noreturn]] void runtime_out_of_memory();

// A step for the out-of-memory end, added from above by a module that holds
// state shared beyond the process (the graphics module puts the device
// context its drawing state is attached to back into its default state).
// Steps run in the order added and must not allocate. false when the
// kMaxOutOfMemorySteps slots are taken.
constexpr int kMaxOutOfMemorySteps = 4;
bool add_out_of_memory_step(void (*step)());

} // namespace rt
