/*
 * Tests text drawing and fonts by painting onto small canvases and checking pixels and the ink's
 * bounding box. Fonts are created from a FontSpec and selected into a canvas's dc; alignment, text
 * and background colour, background mode and the box flags then decide what draw_text and
 * draw_text_box paint. Equal font requests share one id, which is counted and disappears only when
 * released as often as it was created.
 */
#include "platform_fixture.h"

using namespace platform;

namespace {
// Defaults to weight 400 and the DejaVu Sans face; id 0 is returned if creation fails.
FontId font(int32_t height, int32_t weight = 400, const char* face = "DejaVu Sans",
            bool underline = false) {
    FontSpec spec;
    spec.face = face;
    spec.pixel_height = height;
    spec.weight = weight;
    spec.underline = underline;
    std::string error;
    FontId f = create_font(spec, error);
    EXPECT_NE(f, 0u) << error;
    return f;
}

// Rows (top, bottom exclusive) and columns that hold anything but the background.
Rect ink(const Canvas& c, Color background) {
    // picture marks each pixel that differs from the background with '#'.
    std::vector<std::string> pic = c.picture(background);
    // The sentinels make an empty picture yield left greater than right and bottom of -1.
    Rect r{1 << 20, 1 << 20, -1, -1};
    for (int32_t y = 0; y < int32_t(pic.size()); ++y)
        for (int32_t x = 0; x < int32_t(pic[y].size()); ++x)
            if (pic[y][x] == '#')
                r = {std::min(r.left, x), std::min(r.top, y), std::max(r.right, x + 1),
                     std::max(r.bottom, y + 1)};
    return r;
}
} // namespace

TEST(Text, AlignmentDecidesWhichLineYNames) {
    FontId f = font(30);
    FontMetrics m;
    ASSERT_TRUE(font_metrics(f, m));
    EXPECT_EQ(m.ascent + m.descent, m.height);
    struct Case {
        TextAlign align;
        int32_t y;
        int32_t baseline; // where the bottom of "H" must sit (exclusive)
    };
    // For each alignment y names a different line: the baseline itself, the top (baseline at y +
    // ascent) or the bottom (baseline at y - descent). "H" has no descender, so its ink ends
    // exactly at the baseline.
    const Case cases[] = {{TextAlign::baseline, 40, 40},
                          {TextAlign::top, 5, 5 + m.ascent},
                          {TextAlign::bottom, 60, 60 - m.descent}};
    for (const Case& k : cases) {
        Canvas c(80, 80, 0x00FF00);
        select_font(c.dc, f);
        set_text_align(c.dc, k.align);
        ASSERT_TRUE(draw_text(c.dc, {10, k.y}, "H"));
        EXPECT_EQ(ink(c, 0x00FF00).bottom, k.baseline) << int(k.align);
    }
    release_font(f);
}

TEST(Text, TransparentBackgroundKeepsPixelsAndInkUsesTextColour) {
    FontId f = font(40);
    Canvas c(60, 60, 0x00FF00);
    select_font(c.dc, f);
    set_text_color(c.dc, 0xFF0000);
    set_text_align(c.dc, TextAlign::baseline);
    draw_text(c.dc, {5, 45}, "H");
    Rect r = ink(c, 0x00FF00);
    EXPECT_EQ(c.at(0, 0), 0x00FF00u);
    // The column just right of the ink, on the baseline row, still shows the background.
    EXPECT_EQ(c.at(r.right, 45), 0x00FF00u);
    // The left stem of a 40-pixel H is solid: exactly the text colour there.
    EXPECT_EQ(c.at(r.left + 2, (r.top + r.bottom) / 2 - 5), 0xFF0000u);
    release_font(f);
}

TEST(Text, OpaqueBackgroundFillsTheTextCell) {
    FontId f = font(20);
    Canvas c(60, 40, 0x00FF00);
    select_font(c.dc, f);
    set_background_mode(c.dc, BackgroundMode::opaque);
    set_background_color(c.dc, 0x0000FF);
    draw_text(c.dc, {2, 2}, "x");
    TextExtent e;
    text_extent(c.dc, "x", e);
    // With an opaque background, the whole extent box from (2, 2) to (2 + width - 1, 2 + height -
    // 1) is filled, and the pixel one past the width is not.
    EXPECT_EQ(c.at(2, 2), 0x0000FFu);
    EXPECT_EQ(c.at(2 + e.width - 1, 2 + e.height - 1), 0x0000FFu);
    EXPECT_EQ(c.at(2 + e.width, 2), 0x00FF00u);
    release_font(f);
}

TEST(Text, BoxBreaksAtLineBreaksAndWrapsAtTheRightEdge) {
    FontId f = font(12);
    Canvas c(200, 200);
    select_font(c.dc, f);
    FontMetrics m;
    font_metrics(f, m);
    TextExtent word;
    text_extent(c.dc, "alpha", word);
    struct Case {
        const char* text;
        int32_t width;
        uint32_t flags;
        int32_t lines;
    };
    // "\r\n" counts as a single break, and a trailing "\n" starts an empty third line. With a
    // width of word.width + 2 only one "alpha" fits on each line, and a word wider than the box is
    // broken inside it.
    const Case cases[] = {
        {"alpha beta", 1000, 0, 1},
        {"alpha\nbeta", 1000, 0, 2},
        {"alpha\r\nbeta\n", 1000, 0, 3},
        {"alpha alpha alpha", word.width + 2, text_wrap, 3},
        {"alpha beta gamma", 1000, text_wrap, 1},
        {"alphaalphaalphaalpha", word.width, text_wrap,
         4}, // a word wider than the box breaks inside
    };
    for (const Case& k : cases) {
        int32_t height = 0;
        // text_measure_only reports the height without drawing, so the line count is height /
        // line_height.
        ASSERT_TRUE(draw_text_box(c.dc, {0, 0, k.width, 200}, k.text, k.flags | text_measure_only,
                                  &height));
        EXPECT_EQ(height, k.lines * m.line_height) << k.text;
    }
    release_font(f);
}

TEST(Text, WrappedLinesStayInsideTheBox) {
    FontId f = font(12);
    Canvas c(200, 100, 0x00FF00);
    select_font(c.dc, f);
    draw_text_box(c.dc, {10, 10, 70, 100}, "one two three four five six seven", text_wrap);
    Rect r = ink(c, 0x00FF00);
    EXPECT_GE(r.left, 10);
    EXPECT_LE(r.right, 70);
    // More than two 12-pixel lines' worth of ink shows that the text wrapped.
    EXPECT_GT(r.bottom - r.top, 24); // several lines
    release_font(f);
}

TEST(Text, NulBytesAreRefused) {
    Canvas c(20, 20);
    TextExtent e;
    std::string with_nul("a\0b", 3);
    EXPECT_FALSE(draw_text(c.dc, {0, 0}, with_nul));
    EXPECT_FALSE(text_extent(c.dc, with_nul, e));
    EXPECT_FALSE(draw_text_box(c.dc, {0, 0, 20, 20}, with_nul, 0));
    // Nothing is drawn: every row stays all '.'.
    EXPECT_EQ(c.picture(), std::vector<std::string>(20, std::string(20, '.')));
}

TEST(Text, EightBitTextDrawsAsWindows1252) {
    Canvas a(40, 30), b(40, 30);
    draw_text(a.dc, {2, 2}, "\x80\xE9");             // euro sign, e acute in Windows-1252
    draw_text(b.dc, {2, 2}, "\xE2\x82\xAC\xC3\xA9"); // the same in UTF-8
    // 8-bit text is converted to UTF-8 before drawing, so both canvases match.
    EXPECT_EQ(a.picture(), b.picture());
    EXPECT_EQ(cp1252_to_utf8("\x80\xE9"), "\xE2\x82\xAC\xC3\xA9");
}

TEST(Text, FontsMatchByStyleAndShareEqualRequests) {
    FontId regular = font(20), bold = font(20, 700), again = font(20);
    // The same spec returns the same id; a different weight gives a separate font.
    EXPECT_EQ(regular, again);
    EXPECT_NE(regular, bold);
    Canvas c(10, 10);
    TextExtent r, b;
    select_font(c.dc, regular);
    text_extent(c.dc, "Wide words", r);
    select_font(c.dc, bold);
    text_extent(c.dc, "Wide words", b);
    EXPECT_GT(b.width, r.width);
    // Released as often as created, the shared font goes away.
    EXPECT_TRUE(release_font(regular));
    FontMetrics m;
    EXPECT_TRUE(font_metrics(regular, m));
    EXPECT_TRUE(release_font(again));
    // The id created twice survives its first release and is gone after the second.
    EXPECT_FALSE(font_metrics(regular, m));
    release_font(bold);
}

TEST(Text, UnknownFaceGetsASubstituteAndBadSizesAreRefused) {
    FontId f = font(14, 400, "No Such Face Anywhere");
    EXPECT_FALSE(font_file(f).empty());
    release_font(f);
    // Pixel heights of 0, negative values and 5000 are refused, each with an error message.
    for (int32_t bad : {0, -3, 5000}) {
        FontSpec spec;
        spec.pixel_height = bad;
        std::string error;
        EXPECT_EQ(create_font(spec, error), 0u) << bad;
        EXPECT_FALSE(error.empty());
    }
}

TEST(Text, MnemonicMarksOneLetterAndDoubledAmpersandIsLiteral) {
    FontId f = font(16);
    Canvas a(100, 30), b(100, 30), d(100, 30);
    for (Canvas* c : {&a, &b, &d})
        select_font(c->dc, f);
    draw_text_box(a.dc, {0, 0, 100, 30}, "&File", text_underline_mnemonic);
    draw_text_box(b.dc, {0, 0, 100, 30}, "File", 0);
    draw_text_box(d.dc, {0, 0, 100, 30}, "A&&B", text_underline_mnemonic);
    std::vector<std::string> pa = a.picture(), pb = b.picture();
    EXPECT_NE(pa, pb); // the underline
    int differing_rows = 0;
    for (size_t y = 0; y < pa.size(); ++y)
        differing_rows += pa[y] != pb[y];
    // The underline under the mnemonic letter changes at most two rows.
    EXPECT_LE(differing_rows, 2);
    Canvas e(100, 30);
    select_font(e.dc, f);
    draw_text_box(e.dc, {0, 0, 100, 30}, "A&B", 0);
    // With mnemonics on, "&&" draws as a literal "&", the same as "A&B" drawn without the flag.
    EXPECT_EQ(d.picture(), e.picture());
    release_font(f);
}

TEST(Text, UnderlinedFontDrawsALineUnderTheText) {
    FontId plain = font(16), under = font(16, 400, "DejaVu Sans", true);
    Canvas a(60, 30, 0x00FF00), b(60, 30, 0x00FF00);
    select_font(a.dc, plain);
    select_font(b.dc, under);
    set_text_align(a.dc, TextAlign::baseline);
    set_text_align(b.dc, TextAlign::baseline);
    draw_text(a.dc, {2, 18}, "ao");
    draw_text(b.dc, {2, 18}, "ao");
    // "ao" has no descenders, so ink below the plain baseline can only come from the underline.
    EXPECT_GT(ink(b, 0x00FF00).bottom, ink(a, 0x00FF00).bottom);
    release_font(plain);
    release_font(under);
}
