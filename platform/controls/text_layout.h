// Breaks text into the lines a box of a given width shows: paragraphs end at
// CR LF, CR or LF; lines break after spaces, or inside a word too long for
// the width.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace platform::controls {

struct TextLine {
    uint32_t start = 0;  // byte offset in the text
    uint32_t length = 0; // bytes shown (trailing spaces and the line end excluded)
};

// `width_of` measures a piece of text in pixels.
std::vector<TextLine> layout_text(std::string_view text, int32_t width,
                                  const std::function<int32_t(std::string_view)>& width_of);

} // namespace platform::controls
