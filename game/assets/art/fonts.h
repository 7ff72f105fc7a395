// The typefaces of the artwork: DejaVu, found through fontconfig. A face
// that resolves to another family stops the build, so that the pictures do
// not silently change with the fonts of the machine.
#pragma once

#include <cairo.h>

#include <string>

namespace art {

enum class Face { Sans, SansBold, SansCondensedBold, Serif, SerifBold, SerifBoldItalic };

// Selects `face` at `size` pixels (at 1x) on cr. Throws std::runtime_error
// when the face is missing.
void select_font(cairo_t* cr, Face face, double size);

enum class Align { Left, Centre, Right };

// Draws text with its baseline at y; x is the left edge, the centre or the
// right edge of the ink by `align`.
void draw_text(cairo_t* cr, const std::string& text, double x, double y, Align align = Align::Left);

// Draws text centred on (cx, cy) by the extent of its ink.
void draw_text_centred(cairo_t* cr, const std::string& text, double cx, double cy);

// Width of the text's advance in user units.
double text_width(cairo_t* cr, const std::string& text);

} // namespace art
