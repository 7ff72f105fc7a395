// The program entry: assembles the runtime, rebuilds the command line from
// the arguments, takes the argument text after the program name and runs the
// main routine.
#include "runtime/core/core.h"
#include "runtime/modules.h"

#include <string>

namespace {

std::string quoted_if_needed(const char* arg) {
    std::string s = arg;
    if (s.find_first_of(" \t") != std::string::npos || s.empty())
        return "\"" + s + "\"";
    return s;
}

} // namespace

int main(int argc, char** argv) {
    rt::install_runtime_modules();
    std::string command_line = quoted_if_needed(argc > 0 ? argv[0] : "quillmoor");
    for (int i = 1; i < argc; ++i)
        command_line += " " + quoted_if_needed(argv[i]);
    return rt::run_program(rt::argument_text_of(command_line));
}
