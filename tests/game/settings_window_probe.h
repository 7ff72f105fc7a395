// What the settings window test needs from the runtime's windows beyond the
// entries; the runtime's headers are included only in the .cpp (see
// runtime_probe.h).
#pragma once

#include "runtime_probe.h"

namespace gametest {

// Applies the window changes and delivers the messages waiting, then
// paints every window, as the loop would without ending the run.
void settle_windows();

bool control_enabled(game::Object* control);
bool control_visible(game::Object* control);
// The picture a canvas shows as its backdrop (borrowed).
game::Object* canvas_backdrop(game::Object* canvas);

// Raises the window's KeyDown with `key` as the runtime does for a key it
// is offered; true when the handler took the key.
bool raise_key_down(game::Object* window, const std::string& key);

// Starts the headless platform again with `script` as its input script;
// false (and the reason in `error`) when it does not start.
bool restart_platform_with_script(const std::string& script, std::string& error);

// Writes the window's pixels to a PNG file.
bool snapshot_window(game::Object* window, const std::string& path);

} // namespace gametest
