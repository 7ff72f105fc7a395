// A message box drawn like the standard controls: an icon, the text wrapped
// beside it, and OK (or OK and Cancel) buttons, shown modal over its owner.
#pragma once

#include "platform/platform.h"

namespace platform::controls {

// Shows the box and runs the messages of every window until the user
// answers. Information boxes answer OK (Return, Escape and the close box
// too); error boxes have OK and Cancel with Cancel the default, and Escape or
// the close box answer Cancel. A quit message ends the box with that default.
MessageBoxResult run_message_dialog(WindowId owner, std::string_view text, std::string_view caption,
                                    MessageBoxStyle style);

// The box while it is shown (0 otherwise), for tests.
WindowId message_dialog_window();

} // namespace platform::controls
