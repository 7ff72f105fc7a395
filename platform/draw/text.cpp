// Text drawing: single lines with the context's alignment and boxes with
// wrapping. Glyph coverage is blended over the destination in the text
// colour; the background is painted only in opaque mode.
#include "platform/draw/dc_store.h"
#include "platform/draw/font_store.h"
#include "platform/draw/text_decode.h"

#include <algorithm>

namespace platform {
namespace draw {

namespace {

bool has_nul(std::string_view text) {
    return text.find('\0') != std::string_view::npos;
}

// Tabs are measured as spaces, the same substitution draw_run makes, so measured and drawn widths
// agree. A code point with no glyph adds nothing.
int32_t advance_of(FontId font, const std::vector<uint32_t>& cps, size_t from, size_t to) {
    int32_t w = 0;
    for (size_t i = from; i < to; ++i) {
        if (const Glyph* g = glyph_of(font, cps[i] == '\t' ? ' ' : cps[i]))
            w += g->advance;
    }
    return w;
}

// Each component d x (255 - a) + c x a, divided by 255 and rounded. Red and
// blue share one multiplication (each lane stays below 65,536), and
// (x + 127) / 255 is computed as (t + (t >> 8)) >> 8 with t = x + 128,
// which is the same for every x up to 255 x 255.
inline uint32_t blend(uint32_t d, Color c, uint32_t a) {
    const uint32_t rest = 255 - a;
    uint32_t rb = (d & 0xFF00FF) * rest + (c & 0xFF00FF) * a + 0x800080;
    uint32_t g = ((d >> 8) & 0xFF) * rest + ((c >> 8) & 0xFF) * a + 0x80;
    // The mask stops bits shifted down out of the red lane from adding into blue. For example, d =
    // 0, c = 0xFFFFFF, a = 128 gives 255 x 128 + 128 = 32,768 per lane, and (32,768 + 128) >> 8 =
    // 128, so the result is 0x808080.
    rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    g = ((g + (g >> 8)) >> 8) & 0xFF;
    return rb | g << 8;
}

// The glyph is drawn once per clip rectangle, each also clipped to the bitmap. Region pieces never
// overlap, so no pixel is blended twice. drawn grows to the bounding box of what landed.
void draw_glyph(Dc& dc, Bitmap& out, const Glyph& g, int32_t pen_x, int32_t baseline, Rect& drawn) {
    Rect box = make_rect(pen_x + g.left, baseline - g.top, g.width, g.rows);
    for (const Rect& clip : clip_of(dc).rects()) {
        Rect r = box.intersected(clip).intersected({0, 0, out.width, out.height});
        if (r.is_empty())
            continue;
        drawn = drawn.united(r);
        for (int32_t y = r.top; y < r.bottom; ++y) {
            // cov is offset so that cov[x] indexes by device x. With box.left 10, device x 12
            // reads coverage column 2 of row y - box.top.
            const uint8_t* cov = g.coverage.data() + size_t(y - box.top) * g.width - box.left;
            uint8_t* row = row_of(out, y);
            for (int32_t x = r.left; x < r.right; ++x) {
                uint32_t a = cov[x];
                if (a == 0)
                    continue;
                // For 32-bit targets, full coverage stores the text colour (masked to 24 bits)
                // directly and partial coverage blends in place. Other depths go through
                // read_pixel and write_pixel.
                if (out.bpp == 32) {
                    uint32_t* p = reinterpret_cast<uint32_t*>(row) + x;
                    *p = a == 255 ? (dc.text & 0xFFFFFF) : blend(*p, dc.text, a);
                } else {
                    Color d = read_pixel(out, row, x);
                    write_pixel(out, row, x, a == 255 ? dc.text : blend(d, dc.text, a));
                }
            }
        }
    }
}

// Draws code points [from, to) with the pen at (x, baseline) in device
// coordinates; underlines the run when the font asks for it and the
// character at `mnemonic` (an index, or npos) in any case.
void draw_run(Dc& dc, Bitmap& out, const std::vector<uint32_t>& cps, size_t from, size_t to,
              int32_t x, int32_t baseline, size_t mnemonic = size_t(-1)) {
    FontId font = font_of(dc);
    FontMetrics m;
    font_metrics(font, m);
    int32_t width = advance_of(font, cps, from, to);
    // The background spans the run's full advance, from ascent above to descent below the
    // baseline. It is painted before the glyphs so they blend over it.
    if (dc.background_mode == BackgroundMode::opaque)
        fill_device_rect(dc, out, {x, baseline - m.ascent, x + width, baseline + m.descent},
                         dc.background);
    // These are starting values; underline_of's result is not checked, so they stand whenever it
    // leaves its outputs unchanged.
    int32_t ul_offset = 1, ul_thickness = 1;
    underline_of(font, ul_offset, ul_thickness);
    Rect drawn;
    int32_t pen = x;
    for (size_t i = from; i < to; ++i) {
        const Glyph* g = glyph_of(font, cps[i] == '\t' ? ' ' : cps[i]);
        if (!g)
            continue;
        draw_glyph(dc, out, *g, pen, baseline, drawn);
        // The mnemonic bar covers exactly this glyph's advance, at the font's underline offset.
        if (i == mnemonic)
            fill_device_rect(
                dc, out,
                {pen, baseline + ul_offset, pen + g->advance, baseline + ul_offset + ul_thickness},
                dc.text);
        pen += g->advance;
    }
    if (is_underlined(font) && width > 0)
        fill_device_rect(dc, out,
                         {x, baseline + ul_offset, x + width, baseline + ul_offset + ul_thickness},
                         dc.text);
    // Only the clipped glyph boxes gathered in drawn are passed here.
    mark_drawn(dc, drawn);
}

// A half-open range of indices into the decoded code points.
struct Line {
    size_t from = 0;
    size_t to = 0;
};

// Splits at line breaks and, when `wrap` is set, at spaces so that no line
// is wider than `width` (a word wider than the box breaks inside).
std::vector<Line> layout_lines(FontId font, const std::vector<uint32_t>& cps, bool wrap,
                               int32_t width) {
    std::vector<Line> lines;
    size_t start = 0;
    size_t i = 0;
    // Trailing carriage returns are dropped, so CRLF line ends draw nothing extra.
    auto push = [&](size_t from, size_t to) {
        while (to > from && (cps[to - 1] == '\r'))
            --to;
        lines.push_back({from, to});
    };
    // i also takes the value cps.size(), so a final line with no '\n' is still pushed. Empty text
    // yields one empty line, and a trailing '\n' yields a trailing empty line.
    while (i <= cps.size()) {
        if (i == cps.size() || cps[i] == '\n') {
            size_t end = i;
            if (!wrap) {
                push(start, end);
            } else {
                size_t from = start;
                do {
                    size_t last_space = size_t(-1);
                    size_t k = from;
                    int32_t w = 0;
                    while (k < end) {
                        const Glyph* g = glyph_of(font, cps[k]);
                        int32_t a = g ? g->advance : 0;
                        // The k > from test puts at least one character on every line, so a glyph
                        // wider than the box still moves the loop forward.
                        if (w + a > width && k > from)
                            break;
                        if (cps[k] == ' ')
                            last_space = k;
                        w += a;
                        ++k;
                    }
                    if (k >= end) {
                        push(from, end);
                        break;
                    }
                    // The break falls at the last space after the line start, and mid-word
                    // otherwise. For example, if "hello wo" fits but "hello wor" does not, the
                    // line is "hello", and the next one starts at "wo…" once spaces are skipped.
                    size_t cut = (last_space != size_t(-1) && last_space > from) ? last_space : k;
                    push(from, cut);
                    from = cut;
                    while (from < end && cps[from] == ' ')
                        ++from;
                } while (from < end);
            }
            start = i + 1;
        }
        ++i;
    }
    return lines;
}

} // namespace

// A font counts as usable only if font_metrics answers for it; otherwise the default font is used.
FontId font_of(Dc& dc) {
    FontMetrics m;
    if (dc.font && font_metrics(dc.font, m))
        return dc.font;
    return default_font();
}

// What laying out a text needs: its context, the context's bitmap (when
// drawing), the font with its metrics and the decoded text. False for a
// bad context, a missing bitmap, a text holding NUL or an unusable font.
struct TextJob {
    Dc* dc = nullptr;
    Bitmap* out = nullptr;
    FontId font = 0;
    FontMetrics metrics;
    std::vector<uint32_t> cps;
};

// Measuring (drawing false) needs no target bitmap, so text_extent works on contexts without one.
bool start_text(DcId id, std::string_view text, bool drawing, TextJob& job) {
    job.dc = find_dc(id);
    job.out = job.dc && drawing ? target_of(*job.dc) : nullptr;
    if (!job.dc || (drawing && !job.out) || has_nul(text))
        return false;
    job.font = font_of(*job.dc);
    if (!font_metrics(job.font, job.metrics))
        return false;
    job.cps = decode_text(text);
    return true;
}

} // namespace draw

using draw::Dc;

bool draw_text(DcId id, Point at, std::string_view text) {
    draw::TextJob job;
    if (!is_sane(at) || !draw::start_text(id, text, true, job))
        return false;
    Dc* dc = job.dc;
    draw::Bitmap* out = job.out;
    FontId font = job.font;
    const FontMetrics& m = job.metrics;
    std::vector<uint32_t>& cps = job.cps;
    Point d = draw::to_device(*dc, at);
    uint32_t align = uint32_t(dc->align);
    // Example with ascent 12, descent 3 and y = 100: the baseline flag gives 100, the bottom flag
    // gives 97, and the default (top) gives 112.
    int32_t baseline = (align & uint32_t(TextAlign::baseline)) ? d.y
                       : (align & uint32_t(TextAlign::bottom)) ? d.y - m.descent
                                                               : d.y + m.ascent;
    int32_t width = draw::advance_of(font, cps, 0, cps.size());
    // The low two bits select horizontal alignment. For example, centring a 41-pixel run at x =
    // 100 starts it at 80.
    int32_t x = (align & 3) == uint32_t(TextAlign::center)  ? d.x - width / 2
                : (align & 3) == uint32_t(TextAlign::right) ? d.x - width
                                                            : d.x;
    draw::draw_run(*dc, *out, cps, 0, cps.size(), x, baseline);
    return true;
}

bool text_extent(DcId id, std::string_view text, TextExtent& out) {
    draw::TextJob job;
    if (!draw::start_text(id, text, false, job))
        return false;
    // The height is the font's height for any text; line breaks are not split here, unlike
    // draw_text_box.
    out.width = draw::advance_of(job.font, job.cps, 0, job.cps.size());
    out.height = job.metrics.height;
    return true;
}

bool dc_font_metrics(DcId id, FontMetrics& out) {
    Dc* dc = draw::find_dc(id);
    return dc && font_metrics(draw::font_of(*dc), out);
}

bool draw_text_box(DcId id, const Rect& box, std::string_view text, uint32_t flags,
                   int32_t* out_height) {
    draw::TextJob job;
    if (!is_sane(box) || !draw::start_text(id, text, true, job))
        return false;
    Dc* dc = job.dc;
    draw::Bitmap* out = job.out;
    FontId font = job.font;
    const FontMetrics& m = job.metrics;
    std::vector<uint32_t>& cps = job.cps;
    // Mnemonics: "&x" marks x, "&&" is a literal "&".
    size_t mnemonic = size_t(-1);
    // For example, "&File" becomes "File" with mnemonic 0, and "A&&B" becomes "A&B" with none. A
    // lone trailing '&' stays literal, and only the first marked character counts.
    if (flags & text_underline_mnemonic) {
        std::vector<uint32_t> plain;
        for (size_t i = 0; i < cps.size(); ++i) {
            if (cps[i] == '&' && i + 1 < cps.size()) {
                ++i;
                if (cps[i] != '&' && mnemonic == size_t(-1))
                    mnemonic = plain.size();
            }
            plain.push_back(cps[i]);
        }
        cps.swap(plain);
    }
    std::vector<draw::Line> lines = draw::layout_lines(font, cps, flags & text_wrap, box.width());
    // The height is reported before the measure-only return, so callers can size a box without
    // drawing.
    int32_t total = int32_t(lines.size()) * m.line_height;
    if (out_height)
        *out_height = total;
    if (flags & text_measure_only)
        return true;

    // The context's clip is saved here and restored after drawing, and effective_stale is set at
    // both points so the changed clip takes effect.
    bool saved_has_clip = dc->has_clip;
    Region saved_clip = dc->clip;
    Rect device_box = draw::to_device(*dc, box);
    if (!(flags & text_no_clip)) {
        // With no clip, the box itself becomes the clip; otherwise the existing clip is narrowed
        // to the box.
        Region clip = saved_has_clip ? saved_clip : Region(device_box);
        clip.intersect(device_box);
        dc->clip = clip;
        dc->has_clip = true;
        dc->effective_stale = true;
    }
    int32_t top = device_box.top;
    // Vertical centring applies only to a single line and uses the font's height, not its line
    // height.
    if ((flags & text_vcenter) && lines.size() == 1)
        top = device_box.top + (device_box.height() - m.height) / 2;
    for (size_t i = 0; i < lines.size(); ++i) {
        const draw::Line& line = lines[i];
        int32_t width = draw::advance_of(font, cps, line.from, line.to);
        int32_t x = (flags & text_center)  ? device_box.left + (device_box.width() - width) / 2
                    : (flags & text_right) ? device_box.right - width
                                           : device_box.left;
        // mnemonic indexes the whole stripped text, so only the line whose range holds it gets the
        // bar.
        size_t mark = mnemonic >= line.from && mnemonic < line.to ? mnemonic : size_t(-1);
        // The baseline of line i is top + ascent + i x line_height.
        draw::draw_run(*dc, *out, cps, line.from, line.to, x,
                       top + m.ascent + int32_t(i) * m.line_height, mark);
    }
    dc->has_clip = saved_has_clip;
    dc->clip = saved_clip;
    dc->effective_stale = true;
    return true;
}

} // namespace platform
