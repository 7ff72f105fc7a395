/*
 * Tests the platform bitmap API by creating bitmaps, checking them through bitmap_info,
 * bitmap_pixel and set_bitmap_pixel, then releasing them with destroy_bitmap. The cases cover
 * rejected sizes and depths, four-byte row padding, colour round trips at each depth, the 16-bit
 * layout, stale handles after destroy, and out-of-range coordinates. A failed create_bitmap
 * returns handle 0 and fills the error string.
 */
#include "platform/platform.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Bitmap, RefusesBadSizesAndDepths) {
    struct Case {
        int32_t w, h, bpp;
    };
    // Each case must yield handle 0 and a non-empty error: non-positive sides, depths 0, 2 and 15,
    // a side over max_bitmap_side, or an oversized pixel count.
    const Case bad[] = {{0, 10, 32},
                        {10, 0, 32},
                        {-1, 10, 32},
                        {10, 10, 2},
                        {10, 10, 0},
                        {10, 10, 15},
                        {max_bitmap_side + 1, 1, 8},
                        {16384, 16384, 32} /* too many pixels */};
    for (const Case& c : bad) {
        std::string error;
        EXPECT_EQ(create_bitmap(c.w, c.h, c.bpp, nullptr, 0, error), 0u)
            << c.w << "x" << c.h << "x" << c.bpp;
        EXPECT_FALSE(error.empty());
    }
}

TEST(Bitmap, RowsArePaddedToFourBytes) {
    struct Case {
        int32_t w, bpp, stride;
    };
    // Stride is the row's bit count rounded up to whole bytes, then to a multiple of four: 39 px
    // at 16 bpp is 78 bytes, padded to 80; 33 px at 1 bpp is 33 bits, 5 bytes, padded to 8.
    const Case cases[] = {{39, 16, 80}, {721, 16, 1444}, {1, 1, 4},   {33, 1, 8}, {3, 4, 4},
                          {9, 4, 8},    {5, 8, 8},       {3, 24, 12}, {5, 32, 20}};
    for (const Case& c : cases) {
        std::string error;
        BitmapId b = create_bitmap(c.w, 2, c.bpp, nullptr, 0, error);
        BitmapInfo info;
        ASSERT_TRUE(bitmap_info(b, info));
        EXPECT_EQ(info.stride, c.stride) << c.w << " px at " << c.bpp << " bpp";
        destroy_bitmap(b);
    }
}

TEST(Bitmap, EveryDepthStoresColoursItCanHold) {
    // Entries past the sixth are zero-initialised, so they are also black.
    const Color palette[16] = {0xFFFFFF, 0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x808080};
    struct Case {
        int32_t bpp;
        Color written, read_back;
    };
    // At 16 bpp, 0xFF8040 keeps 31, 16 and 8 per component; 16 expands to 0x84 and 8 to 0x42,
    // giving 0xFF8442.
    const Case cases[] = {
        {1, 0x000000, 0x000000},  {1, 0xF0F0F0, 0xFFFFFF}, // nearest of white, black
        {4, 0xFF1010, 0xFF0000},  {4, 0x7F7F80, 0x808080},  {8, 0x00FE00, 0x00FF00},
        {16, 0xFF8040, 0xFF8442}, // 5 bits per component, expanded by repeating the top bits
        {24, 0x123456, 0x123456}, {32, 0xABCDEF, 0xABCDEF},
    };
    for (const Case& c : cases) {
        std::string error;
        BitmapId b = create_bitmap(9, 3, c.bpp, palette, 16, error);
        // The error text is printed if creation fails, so a rejected depth shows why.
        ASSERT_NE(b, 0u) << error;
        // Write a neighbour first: packed depths must not disturb it.
        ASSERT_TRUE(set_bitmap_pixel(b, 7, 1, palette[1]));
        ASSERT_TRUE(set_bitmap_pixel(b, 8, 1, c.written));
        Color got = 0, neighbour = 0;
        ASSERT_TRUE(bitmap_pixel(b, 8, 1, got));
        ASSERT_TRUE(bitmap_pixel(b, 7, 1, neighbour));
        EXPECT_EQ(got, c.read_back) << c.bpp << " bpp";
        EXPECT_EQ(neighbour, c.bpp <= 8 ? palette[1] : 0u) << c.bpp << " bpp";
        destroy_bitmap(b);
    }
}

TEST(Bitmap, SixteenBitPixelsAreFiveFiveFiveLittleEndian) {
    std::string error;
    BitmapId b = create_bitmap(2, 1, 16, nullptr, 0, error);
    BitmapInfo info;
    ASSERT_TRUE(bitmap_info(b, info));
    info.pixels[0] = 0x1F; // blue 31
    info.pixels[1] = 0x7C; // red 31
    info.pixels[2] = 0xFF; // all of 15 bits + bit 15, which is ignored
    info.pixels[3] = 0xFF;
    Color c0, c1;
    bitmap_pixel(b, 0, 0, c0);
    bitmap_pixel(b, 1, 0, c1);
    // Read little-endian, the first pixel is 0x7C1F: red 31, green 0, blue 31, so magenta. The
    // second is 0xFFFF, which reads as white.
    EXPECT_EQ(c0, 0xFF00FFu);
    EXPECT_EQ(c1, 0xFFFFFFu);
    destroy_bitmap(b);
}

TEST(Bitmap, DestroyedHandleIsRefusedEverywhere) {
    std::string error;
    BitmapId b = create_bitmap(4, 4, 32, nullptr, 0, error);
    ASSERT_TRUE(destroy_bitmap(b));
    BitmapInfo info;
    Color c;
    EXPECT_FALSE(destroy_bitmap(b));
    EXPECT_FALSE(bitmap_info(b, info));
    EXPECT_FALSE(bitmap_pixel(b, 0, 0, c));
    // A stale handle must not yield a device context either.
    EXPECT_EQ(create_bitmap_dc(b), 0u);
    // A new bitmap in the same slot must not answer to the old handle.
    BitmapId again = create_bitmap(4, 4, 32, nullptr, 0, error);
    EXPECT_NE(again, b);
    EXPECT_FALSE(bitmap_info(b, info));
    destroy_bitmap(again);
}

TEST(Bitmap, PixelAccessOutsideIsRefused) {
    std::string error;
    BitmapId b = create_bitmap(4, 4, 8, nullptr, 0, error);
    Color c;
    // A 4-wide bitmap accepts x only from 0 to 3, so x = 4 is one past the edge.
    EXPECT_FALSE(bitmap_pixel(b, 4, 0, c));
    EXPECT_FALSE(bitmap_pixel(b, 0, -1, c));
    EXPECT_FALSE(set_bitmap_pixel(b, -1, 0, 0));
    destroy_bitmap(b);
}
