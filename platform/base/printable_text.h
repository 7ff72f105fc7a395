// Text from outside the program (an input script, the environment) as it
// can be shown in a message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Control bytes and bytes that are not UTF-8 become \xNN; at most
// `max_bytes` of the text are shown (then "...").
std::string printable_text(std::string_view text, size_t max_bytes = 64);

} // namespace platform
