/*
 * Tests the bitmap copy calls `stretch_bitmap`, `stretch_blt` and `bit_blt` by drawing small
 * pictures and reading them back as rows of letters. `card` builds a 16-bit source from letter
 * rows, and `letters` turns a `Canvas` back into letters so each test compares whole grids. The
 * canvases are built with green 0x00FF00, so a pixel the blit leaves alone reads as 'G'. The cases
 * cover nearest-pixel stretching and mirroring, the AND-then-OR transparency idiom, clipping,
 * overlapping copies and every target depth. The last tests compare the copier against a
 * pixel-by-pixel rule and against single-pixel reads.
 */
#include "platform_fixture.h"

using namespace platform;

namespace {
// A 16-bit source bitmap from rows of characters: 'W' white, 'R' red, 'B' blue, 'K' black.
BitmapId card(const std::vector<std::string>& rows) {
    std::string error;
    // The width comes from the first row, so every row must be as long as `rows[0]`, and `rows`
    // must not be empty. The error text is ignored.
    BitmapId b =
        create_bitmap(int32_t(rows[0].size()), int32_t(rows.size()), 16, nullptr, 0, error);
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x) {
            char ch = rows[y][x];
            // Any character other than W, R or B becomes black, so 'K' is only a convention.
            Color c = ch == 'W' ? 0xFFFFFF : ch == 'R' ? 0xFF0000 : ch == 'B' ? 0x0000FF : 0x000000;
            set_bitmap_pixel(b, int32_t(x), int32_t(y), c);
        }
    return b;
}

// Colours outside the five known ones become '?', so a blended or wrongly converted pixel shows up
// in the comparison instead of passing as a near match.
std::vector<std::string> letters(const Canvas& c, int32_t w, int32_t h) {
    std::vector<std::string> rows;
    for (int32_t y = 0; y < h; ++y) {
        std::string row;
        for (int32_t x = 0; x < w; ++x) {
            Color p = c.at(x, y);
            row += p == 0xFFFFFF   ? 'W'
                   : p == 0xFF0000 ? 'R'
                   : p == 0x0000FF ? 'B'
                   : p == 0x000000 ? 'K'
                   : p == 0x00FF00 ? 'G'
                                   : '?';
        }
        rows.push_back(row);
    }
    return rows;
}
} // namespace

TEST(Blit, PlainCopyFromSixteenBitsKeepsColours) {
    BitmapId src = card({"RB", "KW"});
    Canvas c(4, 3, 0x00FF00);
    // The destination rectangle is the same 2x2 size as the source, one pixel to one, so the green
    // border around it must stay.
    ASSERT_TRUE(stretch_bitmap(c.dc, {1, 1, 3, 3}, src, {0, 0, 2, 2}, RasterOp::copy));
    std::vector<std::string> expected = {"GGGG", "GRBG", "GKWG"};
    EXPECT_EQ(letters(c, 4, 3), expected);
    destroy_bitmap(src);
}

TEST(Blit, StretchTakesNearestPixelsWithoutBlending) {
    BitmapId src = card({"RB", "KW"});
    struct Case {
        Rect dst;
        Rect src;
        std::vector<std::string> expected;
    };
    // The mirror case has left 2 and right 0, a width of -2, so the columns are read from the far
    // end and "RB" becomes "BR". The last case reads the single pixel (1,1), which is W, over
    // three target columns.
    const Case cases[] = {
        {{0, 0, 4, 2}, {0, 0, 2, 2}, {"RRBB", "KKWW"}},         // double width
        {{0, 0, 2, 4}, {0, 0, 2, 2}, {"RB", "RB", "KW", "KW"}}, // double height
        {{0, 0, 1, 1}, {0, 0, 2, 2}, {"R"}},                    // shrink drops pixels
        {{2, 0, 0, 2}, {0, 0, 2, 2}, {"BR", "WK"}},             // negative width mirrors
        {{0, 0, 3, 1}, {1, 1, 2, 2}, {"WWW"}},                  // part of the source
    };
    for (const Case& k : cases) {
        // Each canvas is exactly the size of the expected grid, so the whole target is checked.
        Canvas c(int32_t(k.expected[0].size()), int32_t(k.expected.size()), 0x00FF00);
        stretch_bitmap(c.dc, k.dst, src, k.src, RasterOp::copy);
        EXPECT_EQ(letters(c, int32_t(k.expected[0].size()), int32_t(k.expected.size())),
                  k.expected);
    }
    destroy_bitmap(src);
}

// A white-keyed card drawn transparently: the mask is ANDed, then the card
// with its white pixels blackened is ORed; white leaves the target alone.
TEST(Blit, MaskAndThenOrLeavesWhitePixelsTransparent) {
    BitmapId pic = card({"WRW", "BWB"});
    const Color mono[2] = {0x000000, 0xFFFFFF};
    std::string error;
    // A 1-bit mask whose palette has black as entry 0 and white as entry 1.
    BitmapId mask = create_bitmap(3, 2, 1, mono, 2, error);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            Color p;
            bitmap_pixel(pic, x, y, p);
            bool white = p == 0xFFFFFF;
            // The mask is white where the card is white, so AND keeps the target there, and black
            // elsewhere, so AND clears the target to black.
            set_bitmap_pixel(mask, x, y, white ? 0xFFFFFF : 0x000000);
            if (white)
                set_bitmap_pixel(pic, x, y, 0x000000);
        }
    Canvas c(6, 4, 0x00FF00);
    // Both passes stretch 3x2 to 6x4, so each source pixel covers a 2x2 block. The top row W R W
    // gives GG, then red over black, then GG.
    stretch_bitmap(c.dc, {0, 0, 6, 4}, mask, {0, 0, 3, 2}, RasterOp::and_op);
    stretch_bitmap(c.dc, {0, 0, 6, 4}, pic, {0, 0, 3, 2}, RasterOp::or_op);
    std::vector<std::string> expected = {"GGRRGG", "GGRRGG", "BBGGBB", "BBGGBB"};
    EXPECT_EQ(letters(c, 6, 4), expected);
    destroy_bitmap(pic);
    destroy_bitmap(mask);
}

TEST(Blit, CopyIsClippedToTheContext) {
    BitmapId src = card({"RRRR", "RRRR"});
    Canvas c(4, 2, 0x00FF00);
    // The clip covers only columns 1 and 2 of row 0.
    set_clip_region(c.dc, Region({1, 0, 3, 1}));
    // The 8x4 destination doubles an all-red source and hangs over every edge, so only the clip
    // decides which pixels turn red.
    stretch_bitmap(c.dc, {-2, -1, 6, 3}, src, {0, 0, 4, 2}, RasterOp::copy);
    std::vector<std::string> expected = {"GRRG", "GGGG"};
    EXPECT_EQ(letters(c, 4, 2), expected);
    destroy_bitmap(src);
}

TEST(Blit, SourceRectangleBeyondTheSourceDrawsOnlyWhatExists) {
    BitmapId src = card({"RB"});
    Canvas c(4, 1, 0x00FF00);
    // Four source columns map one to one onto four target columns. Columns -1 and 2 do not exist,
    // so target columns 0 and 3 keep their green, and the call still reports success.
    EXPECT_TRUE(stretch_bitmap(c.dc, {0, 0, 4, 1}, src, {-1, 0, 3, 1}, RasterOp::copy));
    std::vector<std::string> expected = {"GRBG"};
    EXPECT_EQ(letters(c, 4, 1), expected);
    destroy_bitmap(src);
}

TEST(Blit, OverlappingCopyWithinOneBitmapReadsTheOriginal) {
    Canvas c(4, 1, 0x00FF00);
    set_bitmap_pixel(c.bitmap, 0, 0, 0xFF0000);
    set_bitmap_pixel(c.bitmap, 1, 0, 0x0000FF);
    // The row starts as R B G G, and three pixels move right by one. Reading the untouched
    // original gives R R B G. A forward in-place copy would instead repeat R along the row.
    bit_blt(c.dc, {1, 0}, c.dc, {0, 0, 3, 1}, RasterOp::copy);
    std::vector<std::string> expected = {"RRBG"};
    EXPECT_EQ(letters(c, 4, 1), expected);
}

TEST(Blit, CopiesIntoEveryDepth) {
    // A 4-entry palette for the palette depths. Entry 0 is white and entry 1 is red, which matters
    // for the 1-bit case.
    const Color palette[4] = {0xFFFFFF, 0xFF0000, 0x0000FF, 0x000000};
    BitmapId src = card({"RB"});
    for (int32_t bpp : {1, 4, 8, 16, 24, 32}) {
        std::string error;
        BitmapId dst = create_bitmap(2, 1, bpp, palette, 4, error);
        // The target is drawn through its own context, which is released before the bitmap is
        // destroyed.
        DcId dc = create_bitmap_dc(dst);
        stretch_bitmap(dc, {0, 0, 2, 1}, src, {0, 0, 2, 1}, RasterOp::copy);
        Color a, b;
        bitmap_pixel(dst, 0, 0, a);
        bitmap_pixel(dst, 1, 0, b);
        if (bpp == 1) {
            // Two entries, white and red: blue is as far from both and takes the first.
            EXPECT_EQ(a, 0xFF0000u);
            EXPECT_EQ(b, 0xFFFFFFu);
        } else {
            EXPECT_EQ(a, 0xFF0000u) << bpp;
            EXPECT_EQ(b, 0x0000FFu) << bpp;
        }
        release_dc(dc);
        destroy_bitmap(dst);
    }
    destroy_bitmap(src);
}

TEST(Blit, BadHandlesAreRefused) {
    Canvas c(2, 2);
    // The handles 12345 and 999 were never created, and 0 is used as a context handle in the
    // `bit_blt` call.
    EXPECT_FALSE(stretch_bitmap(c.dc, {0, 0, 2, 2}, 12345, {0, 0, 2, 2}, RasterOp::copy));
    EXPECT_FALSE(stretch_blt(c.dc, {0, 0, 2, 2}, 999, {0, 0, 2, 2}, RasterOp::copy));
    EXPECT_FALSE(bit_blt(0, {0, 0}, c.dc, {0, 0, 2, 2}, RasterOp::copy));
}

namespace {
// A bitmap of `bpp` bits whose pixels all differ (as far as the depth allows).
BitmapId patterned(int32_t w, int32_t h, int32_t bpp) {
    // 256 palette entries, each derived from its index, so a palette depth has many distinct
    // colours to choose from.
    std::vector<Color> palette(256);
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = Color(i * 0x010307 * 37) & 0xFFFFFF;
    std::string error;
    BitmapId b = create_bitmap(w, h, bpp, palette.data(), palette.size(), error);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            set_bitmap_pixel(b, x, y, Color((x * 0x2F1B3 + y * 0x71D05 + 0x35) * 2654435761u));
    return b;
}

// Reference combination for each raster operation, applied to whole `Color` values. Any other
// operation counts as a plain copy of the source.
Color combined(Color d, Color s, RasterOp op) {
    switch (op) {
    case RasterOp::and_op:
        return d & s;
    case RasterOp::or_op:
        return d | s;
    case RasterOp::xor_op:
        return d ^ s;
    default:
        return s;
    }
}
} // namespace

// Every source depth into a 32-bit target, with each raster operation, at
// one scale and stretched, shrunk and mirrored: each target pixel is the
// source's nearest pixel (offset i maps to i * source / destination, the
// far end first when mirrored) read one at a time, combined with the
// target's pixel as it was.
TEST(Blit, RowCopiesAgreeWithThePixelByPixelRule) {
    struct Shape {
        Rect dst;
        Rect src;
    };
    // The mirrored shape has a width of -30 and a height of -20 against a 30x20 source, and the
    // last shape starts at (-6,-4) so part of it falls off the target.
    const Shape shapes[] = {
        {{3, 2, 40, 22}, {1, 1, 38, 21}},  // one to one
        {{0, 0, 74, 40}, {0, 0, 37, 20}},  // twice the size
        {{5, 5, 22, 16}, {0, 0, 40, 24}},  // shrunk unevenly
        {{30, 20, 0, 0}, {2, 3, 32, 23}},  // mirrored both ways
        {{-6, -4, 45, 30}, {0, 0, 40, 24}} // partly off the target
    };
    for (int32_t bpp : {1, 4, 8, 16, 24, 32}) {
        BitmapId src = patterned(40, 24, bpp);
        for (RasterOp op : {RasterOp::copy, RasterOp::and_op, RasterOp::or_op, RasterOp::xor_op}) {
            for (const Shape& shape : shapes) {
                // A fresh patterned target per shape gives AND, OR and XOR varied existing pixels.
                // `before` snapshots them to serve as the "target as it was".
                BitmapId dst = patterned(48, 32, 32);
                std::vector<Color> before(48 * 32);
                for (int32_t i = 0; i < 48 * 32; ++i)
                    bitmap_pixel(dst, i % 48, i / 48, before[size_t(i)]);
                DcId dc = create_bitmap_dc(dst);
                ASSERT_TRUE(stretch_bitmap(dc, shape.dst, src, shape.src, op));
                const Rect& d = shape.dst;
                const Rect& s = shape.src;
                int32_t dw = std::abs(d.width()), dh = std::abs(d.height());
                int32_t left = std::min(d.left, d.right), top = std::min(d.top, d.bottom);
                // Mirroring happens when exactly one of the two rectangles has a negative extent.
                // Negative extents on both would cancel.
                bool flip_x = (d.width() < 0) != (s.width() < 0);
                bool flip_y = (d.height() < 0) != (s.height() < 0);
                int mismatches = 0;
                for (int32_t y = 0; y < 32; ++y)
                    for (int32_t x = 0; x < 48; ++x) {
                        Color expected = before[size_t(y * 48 + x)];
                        if (x >= left && x < left + dw && y >= top && y < top + dh) {
                            // Twice the size: dw is 74 and the source width is 37, so offset 5
                            // maps to 5*37/74 = 2. Shrunk unevenly: dw is 17 and the source width
                            // is 40, so offset 16 maps to 640/17 = 37.
                            int32_t kx = (x - left) * s.width() / dw;
                            int32_t ky = (y - top) * s.height() / dh;
                            // In the mirrored shape the source right edge is 32, so target offset
                            // 0 reads source column 31, the far end first.
                            int32_t sx = flip_x ? s.right - 1 - kx : s.left + kx;
                            int32_t sy = flip_y ? s.bottom - 1 - ky : s.top + ky;
                            Color c;
                            // The rule must always land inside the source, or the case itself is
                            // wrong, so a failed read stops the test.
                            ASSERT_TRUE(bitmap_pixel(src, sx, sy, c));
                            expected = combined(expected, c, op);
                        }
                        Color got;
                        bitmap_pixel(dst, x, y, got);
                        // Mismatches are counted, not asserted per pixel, so each failing case
                        // gives one message naming depth, operation and target.
                        mismatches += got != expected;
                    }
                EXPECT_EQ(mismatches, 0)
                    << "depth " << bpp << ", op " << int(op) << ", target " << d.left << ","
                    << d.top << "-" << d.right << "," << d.bottom;
                release_dc(dc);
                destroy_bitmap(dst);
            }
        }
        destroy_bitmap(src);
    }
}

// The two-byte look-up of 5-5-5 pixels gives what reading one pixel gives,
// for every value, the ignored top bit set or not.
TEST(Blit, EverySixteenBitValueConvertsLikeASinglePixelRead) {
    std::string error;
    // A 256x256 bitmap of 16 bits has exactly 65536 pixels, one for each possible value.
    BitmapId src = create_bitmap(256, 256, 16, nullptr, 0, error);
    BitmapInfo info;
    ASSERT_TRUE(bitmap_info(src, info));
    for (int32_t v = 0; v < 65536; ++v) {
        // Value v goes at byte 2v, low byte first. This lands on pixel (v % 256, v / 256) when
        // each row takes 512 bytes.
        info.pixels[size_t(v) * 2] = uint8_t(v);
        info.pixels[size_t(v) * 2 + 1] = uint8_t(v >> 8);
    }
    Canvas c(256, 256);
    stretch_bitmap(c.dc, {0, 0, 256, 256}, src, {0, 0, 256, 256}, RasterOp::copy);
    int mismatches = 0;
    for (int32_t v = 0; v < 65536; ++v) {
        Color one;
        bitmap_pixel(src, v % 256, v / 256, one);
        // The blit's bulk conversion must match `bitmap_pixel`'s one-pixel conversion for each raw
        // value.
        mismatches += c.at(v % 256, v / 256) != one;
    }
    EXPECT_EQ(mismatches, 0);
    destroy_bitmap(src);
}
