// Internal: loaded fonts and their rendered glyphs.
#pragma once

#include "platform/draw/draw.h"

#include <cstdint>
#include <vector>

namespace platform::draw {

struct Glyph {
    int32_t left = 0; // from the pen position to the coverage's first column
    int32_t top = 0;  // from the baseline up to the coverage's first row
    int32_t width = 0;
    int32_t rows = 0;
    int32_t advance = 0;           // pixels
    std::vector<uint8_t> coverage; // width * rows, 0..255
};

// The rendered glyph of a code point (a box-less fallback for missing ones),
// or nullptr for a bad font handle.
const Glyph* glyph_of(FontId font, uint32_t code_point);
// Underline offset below the baseline and thickness, in pixels.
bool underline_of(FontId font, int32_t& offset, int32_t& thickness);
// Whether the font draws an underline on its own (FontSpec::underline).
bool is_underlined(FontId font);

} // namespace platform::draw
