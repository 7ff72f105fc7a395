// The assembly point of the runtime: the one place that knows every module.
// See runtime/README.md for how a module installs itself here.
#pragma once

namespace rt {

// Installs the entry table and what each module lends the layers below it
// (fault reporters, runtime hooks, project-item factories, periodic tasks).
// The program entry calls it before anything runs; so does every program
// that links the runtime library and loads an image (tests, tools). Calling
// it again installs the same again.
void install_runtime_modules();

} // namespace rt
