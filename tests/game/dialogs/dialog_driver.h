// What the small windows' tests need beyond the board driver: acting on a
// window from inside the modal loop that shows it, the windows by title,
// controls by name, and the runtime's shell log.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dialogtest {

using Handle = void*; // a runtime object

// The open top-level window with this title; nullptr when there is none.
Handle window_titled(const std::string& title);
std::string title_of(Handle window);
// A control of a window by name (borrowed).
Handle control_named(Handle window, const std::string& name);
bool control_enabled(Handle control);
std::string edit_text(Handle field);
int32_t height_of(Handle window);

// Once the window titled `title` is shown, `act` runs once from the loop's
// periodic tasks (so from inside the modal loop that shows it).
void when_shown(const std::string& title, std::function<void(Handle window)> act);

// Input at client coordinates of a window, and its close box.
void click(Handle window, int32_t x, int32_t y);
void close_box(Handle window);

// Targets handed to the shell's "open" since the last call.
std::vector<std::string> take_shell_log();

} // namespace dialogtest
