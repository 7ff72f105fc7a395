// Internal: text bytes to code points.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::draw {

// UTF-8, where a byte that does not start a valid sequence is taken as
// Windows-1252.
std::vector<uint32_t> decode_text(std::string_view text);
uint32_t cp1252_code_point(uint8_t byte);
void append_utf8(std::string& out, uint32_t code_point);

} // namespace platform::draw
