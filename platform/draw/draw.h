// Software drawing: device-independent bitmaps, device contexts on windows
// and bitmaps, copies with raster operations, fills, lines, text and fonts.
// Every entry checks its handles and sizes; a bad one gives false, 0 or an
// empty result and never touches memory it does not own.
#pragma once

#include "platform/draw/geometry.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

using WindowId = uint32_t; // 0 = none
using BitmapId = uint32_t; // 0 = none
using DcId = uint32_t;     // 0 = none
using FontId = uint32_t;   // 0 = none

// ---- Bitmaps ---------------------------------------------------------------

// Largest width or height a bitmap may have, and largest pixel count.
constexpr int32_t max_bitmap_side = 16384;
constexpr int64_t max_bitmap_pixels = 64LL * 1024 * 1024;

// A device-independent bitmap: rows top-down, each row padded to 4 bytes.
// 1, 4 and 8 bits per pixel index a colour table (0x00RRGGBB entries);
// 16 bits are 5-5-5 (red in bits 10-14, bit 15 ignored); 24 bits are
// blue, green, red bytes; 32 bits are 0x00RRGGBB little-endian words (the
// high byte is ignored when read; copies between 32-bit bitmaps carry it).
struct BitmapInfo {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bits_per_pixel = 0;
    int32_t stride = 0;        // bytes per row
    uint8_t* pixels = nullptr; // owned by the bitmap; valid until it is destroyed
    std::vector<Color> palette;
};

// Row stride of a bitmap: bytes per row padded to a multiple of 4.
int32_t bitmap_stride(int32_t width, int32_t bits_per_pixel);

// A new zero-filled bitmap (all pixels index 0 / black). `palette` entries
// beyond 2^bpp are ignored; missing ones are black. 0 + reason on bad sizes
// or depths (only 1, 4, 8, 16, 24 and 32 are accepted).
BitmapId create_bitmap(int32_t width, int32_t height, int32_t bits_per_pixel, const Color* palette,
                       size_t palette_size, std::string& error);
bool destroy_bitmap(BitmapId bitmap);
bool bitmap_info(BitmapId bitmap, BitmapInfo& out);
bool set_bitmap_palette(BitmapId bitmap, const Color* palette, size_t count);
// Reads or writes one pixel as a colour (palette bitmaps look the colour up /
// take the nearest entry). Out of range: false.
bool bitmap_pixel(BitmapId bitmap, int32_t x, int32_t y, Color& out);
bool set_bitmap_pixel(BitmapId bitmap, int32_t x, int32_t y, Color c);

// ---- Fonts -----------------------------------------------------------------

struct FontSpec {
    std::string face = "DejaVu Sans"; // matched through fontconfig
    int32_t pixel_height = 12;        // character height in pixels
    int32_t weight = 400;             // 700 and above is bold
    bool italic = false;
    bool underline = false;
};

struct FontMetrics {
    int32_t ascent = 0;
    int32_t descent = 0;
    int32_t height = 0;      // ascent + descent
    int32_t line_height = 0; // distance between baselines
    int32_t average_width = 0;
};

// Finds a face through fontconfig (a substitute when the name is unknown)
// and loads it. Fonts are shared: equal specs give the same handle with one
// more use; release it as often as it was created. 0 + reason when no font
// file can be loaded or the size is out of range (1..1000).
FontId create_font(const FontSpec& spec, std::string& error);
bool release_font(FontId font);
bool font_metrics(FontId font, FontMetrics& out);
// The file fontconfig chose for the font (for diagnostics and tests).
std::string font_file(FontId font);

// ---- Device contexts ---------------------------------------------------------

enum class RasterOp { copy, and_op, or_op, xor_op, invert_dest };
enum class StretchMode { delete_scans /* colour on colour: drop pixels, no blending */ };
enum class BackgroundMode { transparent, opaque };

// Text alignment: horizontal position and which line the y coordinate names.
enum class TextAlign : uint32_t {
    left = 0,
    center = 1,
    right = 2,
    top = 0,
    baseline = 8,
    bottom = 16,
};
constexpr TextAlign operator|(TextAlign a, TextAlign b) {
    return TextAlign(uint32_t(a) | uint32_t(b));
}

// A device context on a window's client area (outside painting: clipped to
// what of the window is visible), on a bitmap, or the paint context of
// begin_paint (clipped to the invalid area). Contexts start with: viewport
// origin (0, 0), black text, transparent background, top-left alignment,
// black 1-pixel pen, white brush, the default font, no clip.
DcId get_window_dc(WindowId window);
DcId create_bitmap_dc(BitmapId bitmap);
bool release_dc(DcId dc); // for get_window_dc and create_bitmap_dc
bool dc_size(DcId dc, int32_t& width, int32_t& height);

bool set_viewport_origin(DcId dc, Point origin); // added to every coordinate
Point viewport_origin(DcId dc);
bool set_text_color(DcId dc, Color c);
bool set_background_color(DcId dc, Color c);
bool set_background_mode(DcId dc, BackgroundMode mode);
bool set_text_align(DcId dc, TextAlign align);
TextAlign text_align(DcId dc);
Color text_color(DcId dc);
bool set_pen(DcId dc, Color c, int32_t width);
bool set_brush(DcId dc, Color c);
bool select_font(DcId dc, FontId font); // the context takes no ownership
FontId selected_font(DcId dc);
bool set_stretch_mode(DcId dc, StretchMode mode);

// Clip: the given region, in logical coordinates (the viewport origin is
// applied), always intersected with the context's own limit (the paint
// region, the visible part of a window, or the bitmap). An empty optional
// clip (`clear_clip`) leaves only that limit.
bool set_clip_region(DcId dc, const Region& logical);
bool clear_clip(DcId dc);
// The area drawing may reach, in device coordinates.
Region effective_clip(DcId dc);

// ---- Drawing ---------------------------------------------------------------

bool fill_rect(DcId dc, const Rect& r, Color c);
bool fill_region(DcId dc, const Region& r, Color c);
// Outline with the pen, interior with the brush unless `filled` is false.
bool draw_rectangle(DcId dc, const Rect& r, bool filled);
bool draw_ellipse(DcId dc, const Rect& r, bool filled);
// A rectangle whose corners are quarters of a corner_width x corner_height
// ellipse (limited to the rectangle's size; 0 gives square corners).
bool draw_round_rect(DcId dc, const Rect& r, int32_t corner_width, int32_t corner_height,
                     bool filled);
// A line with the pen from `from` to `to`, the end point excluded.
bool draw_line(DcId dc, Point from, Point to);
bool set_pixel(DcId dc, Point p, Color c);
bool get_pixel(DcId dc, Point p, Color& out);

// Copies `src` (a rectangle of the source context) to `dst` of this context,
// stretched when the sizes differ (colour on colour: nearest pixel, no
// blending), combined with the destination by `op`. Negative widths or
// heights mirror.
bool stretch_blt(DcId dst, const Rect& dst_rect, DcId src, const Rect& src_rect, RasterOp op);
bool bit_blt(DcId dst, Point dst_at, DcId src, const Rect& src_rect, RasterOp op);
// The same straight from a bitmap, without a context for it.
bool stretch_bitmap(DcId dst, const Rect& dst_rect, BitmapId src, const Rect& src_rect,
                    RasterOp op);

// ---- Text --------------------------------------------------------------------
// Text is UTF-8; a byte that does not start a valid UTF-8 sequence is taken
// as Windows-1252, so 8-bit runtime strings draw as they are. Text holding a
// NUL byte is refused (false).

struct TextExtent {
    int32_t width = 0;
    int32_t height = 0;
};

// One line at (x, y) per the context's alignment, in the text colour, on
// the background colour when the mode is opaque.
bool draw_text(DcId dc, Point at, std::string_view text);
bool text_extent(DcId dc, std::string_view text, TextExtent& out);
bool dc_font_metrics(DcId dc, FontMetrics& out);

enum TextBoxFlags : uint32_t {
    text_wrap = 1, // break lines at spaces (or inside a too long word) at the box's right edge
    text_underline_mnemonic = 2, // "&x" underlines x, "&&" draws "&"
    text_center = 4,
    text_right = 8,
    text_vcenter = 16, // single line centred vertically
    text_no_clip = 32,
    text_measure_only = 64, // computes the height in `out_height` without drawing
};
// Text in a box, left aligned unless asked otherwise; line breaks ("\n",
// "\r\n") always break. `box.top` is the top of the first line.
bool draw_text_box(DcId dc, const Rect& box, std::string_view text, uint32_t flags,
                   int32_t* out_height = nullptr);

// ---- Helpers -----------------------------------------------------------------

// Windows-1252 bytes to UTF-8 (for callers holding 8-bit text).
std::string cp1252_to_utf8(std::string_view text);

// Writes the bitmap as an 8-bit RGB PNG. false + reason on failure.
bool write_png(BitmapId bitmap, const std::string& path, std::string& error);

} // namespace platform
