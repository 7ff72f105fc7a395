// Reads a PNG file as packed 8-bit RGB rows, for the snapshot tests that
// compare a window with its reference image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

// The pixels of `path`, three bytes each, rows top to bottom; empty (and
// the sizes untouched) when the file cannot be read as a PNG.
std::vector<uint8_t> read_rgb(const std::string& path, int32_t& width, int32_t& height);

} // namespace test_support
