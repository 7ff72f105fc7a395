// Fault reports of the object layer when no reporters are installed (a
// program that links the objects without the core, or before the assembly
// point ran): they go to stderr, and an uncaught exception still ends the
// process instead of returning into the raise.
#include "runtime/objects/objects.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

TEST(FaultReportsDeathTest, WithoutReportersAnAssertionIsWrittenAndTheCallerCarriesOn) {
    EXPECT_EXIT(
        {
            rt::set_fault_reporters({});
            rt::runtime_assertion(4, "objects.cpp", 462);
            std::exit(5);
        },
        testing::ExitedWithCode(5), "failed assertion 4 at objects.cpp : 462");
}

TEST(FaultReportsDeathTest, WithoutReportersAnUncaughtExceptionEndsTheProcess) {
    EXPECT_EXIT(
        {
            rt::set_fault_reporters({});
            rt::raise_nil_object();
            std::exit(7); // not reached
        },
        testing::ExitedWithCode(1), "uncaught exception NilObjectException");
}

} // namespace
