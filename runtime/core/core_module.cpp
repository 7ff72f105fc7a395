// What the core installs into the layers below it.
#include "runtime/core/core.h"

#include "platform/platform.h"
#include "runtime/objects/objects.h"

namespace rt {

void install_core_module() {
    FaultReporters reporters;
    reporters.assertion = &show_assertion_dialog;
    reporters.uncaught_end_exception = &end_uncaught_end_exception;
    reporters.uncaught_exception = &end_uncaught_exception;
    set_fault_reporters(reporters);
    set_rnd_seed_clock(&platform::random_seed_ms);
}

} // namespace rt
