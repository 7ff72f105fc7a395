// The program's main routine: keeps the argument text, starts the platform
// layer and runs the loader, which runs the application.
#include "runtime/core/core.h"

#include "platform/platform.h"
#include "runtime/image/image.h"

#include <cstdio>

namespace rt {

int run_program(std::string_view argument_text) {
    set_argument_text(argument_text);
    std::string error;
    if (!platform::initialize(error)) {
        std::fprintf(stderr, "quillmoor: %s\n", error.c_str());
        return 1;
    }
    LoadResult result = load_and_run();
    platform::shutdown();
    // A missing library or a damaged image is a failure; the user has been
    // told, and the exit code says so too.
    return result == LoadResult::ran ? 0 : 1;
}

} // namespace rt
