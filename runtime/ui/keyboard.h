// The keyboard path: shortcut texts against the accelerator list, KeyDown
// to the focused control and the window, then Tab, Return and Escape.
#pragma once

#include <cstdint>
#include <string>

namespace platform {
struct Message;
}

namespace rt::ui {

// "Ctrl+", "Shft+", "Alt+" for the held modifiers, then the key's name; an
// empty text for keys that are never offered (modifiers alone, locks).
std::string shortcut_text(uint32_t virtual_key, uint32_t modifiers);

// The one-character Key text of KeyDown; empty for keys that give none.
std::string key_text(uint32_t virtual_key, bool shift);

// The loop's keyboard filter: true when the message was consumed.
bool filter_keyboard(const platform::Message& m);

} // namespace rt::ui
