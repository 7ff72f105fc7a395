// Drawing pictures into a bitmap: plain, transparent (white leaves the
// target unchanged, and is copied again once Transparent is cleared),
// scaled, from a source rectangle, and rectangles that are far off.
#include "runtime/graphics/graphics.h"
#include "runtime/objects/objects.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

using platform::Color;
using platform::Rect;
using platform::rgb;

// Pixels that the drawings leave alone keep this colour. None of the pictures contains it, so each
// expected row can tell drawn pixels from untouched ones.
constexpr Color kBackground = rgb(0, 128, 0);
// These are 16-bit pixels with five bits per channel, red in bits 10 to 14 and blue in bits 0 to
// 4, as the expected colours below bear out. All fifteen bits set is white, the only value these
// tests see Transparent skip.
constexpr uint16_t kWhite555 = 0x7FFF;
constexpr uint16_t kRed555 = 31 << 10;
constexpr uint16_t kBlue555 = 31;
constexpr uint16_t kAlmostWhite555 = 0x7FFE; // blue 30: not white, never masked

// A stored picture item of 16-bit pixels given row by row.
struct StoredPicture {
    // Holds the item's whole layout for as long as the picture is alive; the reader's item.pixels
    // points into these bytes.
    std::vector<uint8_t> bytes;
    rt::Object* picture = nullptr;

    // Lays out a 24-byte header of six words (kind 1, the Transparent flag, depth 16, width,
    // height, pixel byte count), then each row at the padded stride. Only width times 2 bytes are
    // copied per row, so the padding stays zero.
    StoredPicture(int32_t width, const std::vector<std::vector<uint16_t>>& rows,
                  int32_t transparent = 0) {
        int32_t height = int32_t(rows.size());
        uint32_t stride = rt::graphics::stored_row_bytes(width);
        bytes.assign(24 + stride * uint32_t(height), 0);
        uint32_t header[6] = {1,
                              uint32_t(transparent),
                              16,
                              uint32_t(width),
                              uint32_t(height),
                              stride * uint32_t(height)};
        std::memcpy(bytes.data(), header, sizeof header);
        for (int32_t y = 0; y < height; ++y)
            std::memcpy(&bytes[24 + stride * uint32_t(y)], rows[size_t(y)].data(),
                        size_t(width) * 2);
        rt::graphics::PictureItem item;
        std::string error;
        // A refused item fails the test here with the reader's message, but new_stored_picture is
        // still called with whatever item holds.
        EXPECT_TRUE(
            rt::graphics::read_picture_item(bytes.data(), uint32_t(bytes.size()), item, error))
            << error;
        picture = rt::graphics::new_stored_picture(item);
    }
    // Each stored picture is unlocked once, when its StoredPicture goes out of scope.
    ~StoredPicture() { RuntimeUnlockObject(picture); }
};

// A 32-bit target bitmap filled with the background colour.
struct Target {
    platform::BitmapId bitmap = 0;
    platform::DcId dc = 0;
    // Every pixel starts as kBackground, so a skipped or clipped pixel reads back as that colour.
    Target(int32_t width, int32_t height) {
        std::string error;
        bitmap = platform::create_bitmap(width, height, 32, nullptr, 0, error);
        dc = platform::create_bitmap_dc(bitmap);
        platform::fill_rect(dc, {0, 0, width, height}, kBackground);
    }
    // The context is released before the bitmap it draws into is destroyed.
    ~Target() {
        platform::release_dc(dc);
        platform::destroy_bitmap(bitmap);
    }
    Color at(int32_t x, int32_t y) const {
        Color c = 0xDEAD;
        platform::bitmap_pixel(bitmap, x, y, c);
        return c;
    }
    // Reads row y from x 0 to width - 1, in the order the expected vectors list them.
    std::vector<Color> row(int32_t y, int32_t width) const {
        std::vector<Color> out;
        for (int32_t x = 0; x < width; ++x)
            out.push_back(at(x, y));
        return out;
    }
};

// These are what the 555 constants above read back as in a 32-bit target; the almost-white pixel's
// blue of 30 out of 31 comes back as 247.
const Color kRed = rgb(255, 0, 0), kBlue = rgb(0, 0, 255), kWhite = rgb(255, 255, 255);
const Color kAlmostWhite = rgb(255, 255, 247);

TEST(PictureDraw, WhiteIsCopiedThenKeptThenCopiedAgain) {
    StoredPicture p(3, {{kRed555, kWhite555, kAlmostWhite555}});
    Rect whole{0, 0, 3, 1};
    // Each draw gets a fresh target, so a row shows only that one draw.
    auto draw_with = [&](int32_t transparent) {
        Target t(3, 1);
        pictureTransparentSetter(p.picture, 0, transparent);
        rt::graphics::draw_picture(p.picture, t.dc, whole, whole);
        return t.row(0, 3);
    };
    // The sequence 0, 1, 1, 0 checks that setting the flag twice changes nothing and that clearing
    // it copies white again. The almost-white pixel is copied every time.
    EXPECT_EQ(draw_with(0), (std::vector<Color>{kRed, kWhite, kAlmostWhite}));
    EXPECT_EQ(draw_with(1), (std::vector<Color>{kRed, kBackground, kAlmostWhite}));
    EXPECT_EQ(draw_with(1), (std::vector<Color>{kRed, kBackground, kAlmostWhite}));
    EXPECT_EQ(draw_with(0), (std::vector<Color>{kRed, kWhite, kAlmostWhite}));
}

TEST(PictureDraw, TransparentFlagOfTheItemIsTheInitialValue) {
    // Transparent comes from the item's second header word here, so the white pixel is skipped
    // without any setter call.
    StoredPicture p(2, {{kWhite555, kBlue555}}, 1);
    EXPECT_EQ(pictureTransparentGetter(p.picture, 0), 1);
    Target t(2, 1);
    rt::graphics::draw_picture(p.picture, t.dc, {0, 0, 2, 1}, {0, 0, 2, 1});
    EXPECT_EQ(t.row(0, 2), (std::vector<Color>{kBackground, kBlue}));
}

TEST(PictureDraw, ScalesByNearestPixelAndCutsSourceRectangles) {
    // A 4 x 2 sheet of two 2 x 2 "cards": red left, blue right.
    StoredPicture sheet(
        4, {{kRed555, kRed555, kBlue555, kWhite555}, {kRed555, kRed555, kBlue555, kBlue555}});
    Target t(6, 4);
    // Source {2,0,4,2} is the right card, drawn 1:1 into the top-left 2 x 2; column 2 stays
    // background.
    rt::graphics::draw_picture(sheet.picture, t.dc, {0, 0, 2, 2}, {2, 0, 4, 2}); // one card
    EXPECT_EQ(t.row(0, 3), (std::vector<Color>{kBlue, kWhite, kBackground}));
    EXPECT_EQ(t.row(1, 3), (std::vector<Color>{kBlue, kBlue, kBackground}));
    // The same 2 x 2 source goes into a 4 x 4 rectangle, so each source pixel covers 2 x 2 target
    // pixels. Row 0 reads blue, blue, white, white from x 2, and row 3 takes source row 1 as blue
    // four times. Columns 0 and 1 still hold the first draw, which covered only rows 0 and 1.
    rt::graphics::draw_picture(sheet.picture, t.dc, {2, 0, 6, 4}, {2, 0, 4, 2}); // doubled
    EXPECT_EQ(t.row(0, 6), (std::vector<Color>{kBlue, kWhite, kBlue, kBlue, kWhite, kWhite}));
    EXPECT_EQ(t.row(3, 6),
              (std::vector<Color>{kBackground, kBackground, kBlue, kBlue, kBlue, kBlue}));
}

TEST(PictureDraw, FarOffNegativeAndNilDrawNothing) {
    StoredPicture p(2, {{kRed555, kRed555}, {kRed555, kRed555}});
    Target t(4, 4);
    // Rectangles are left, top, right, bottom, and each pair is target then source. Every pair is
    // drawn in turn onto the same 4 x 4 target.
    const Rect bad[][2] = {
        {{-5000000, 0, 2, 2}, {0, 0, 2, 2}},            // beyond any coordinate
        {{1000, 1000, 1002, 1002}, {0, 0, 2, 2}},       // outside the target
        {{2, 2, 0, 0}, {0, 0, 2, 2}},                   // negative size
        {{0, 0, 2, 2}, {2, 2, 0, 0}},                   // negative source
        {{0, 0, 4, 4}, {100, 100, 102, 102}},           // source outside the picture
        {{0, 0, 0x7FFFFFFF, 0x7FFFFFFF}, {0, 0, 2, 2}}, // overflowing size
    };
    for (const auto& r : bad)
        rt::graphics::draw_picture(p.picture, t.dc, r[0], r[1]);
    // A nil picture is drawn with a valid rectangle pair and must be ignored too.
    rt::graphics::draw_picture(nullptr, t.dc, {0, 0, 4, 4}, {0, 0, 2, 2});
    // Any pixel other than background means one of the draws above reached the target.
    for (int32_t y = 0; y < 4; ++y)
        EXPECT_EQ(t.row(y, 4), std::vector<Color>(4, kBackground));
}

TEST(PictureDraw, EmptyPictureHasNoSizeAndDrawsNothing) {
    // A default item gives a 0 x 0 picture, and drawing it leaves the 1 x 1 target as it was.
    rt::graphics::PictureItem empty;
    rt::Object* picture = rt::graphics::new_stored_picture(empty);
    EXPECT_EQ(pictureWidthGetter(picture, 0), 0);
    EXPECT_EQ(pictureHeightGetter(picture, 0), 0);
    Target t(1, 1);
    rt::graphics::draw_picture(picture, t.dc, {0, 0, 1, 1}, {0, 0, 1, 1});
    EXPECT_EQ(t.at(0, 0), kBackground);
    RuntimeUnlockObject(picture);
    // The width getter answers 0 for nil.
    EXPECT_EQ(pictureWidthGetter(nullptr, 0), 0);
}

TEST(OffscreenPicture, DepthsAndColourTables) {
    // asked is the depth passed to newPicture and made is the depth of the bitmap it creates.
    // palette_size is a lower bound on the colour table, and entries pins chosen indices to exact
    // colours.
    struct Case {
        int32_t asked, made;
        size_t palette_size;
        std::vector<std::pair<size_t, Color>> entries;
    };
    // Depth 2 is made as 4 bits with at least 16 table entries. The depths of 16 and up have no
    // table entries to check.
    const Case cases[] = {
        {1, 1, 2, {{0, kWhite}, {1, 0}}},
        {2, 4, 16, {{0, kWhite}, {1, rgb(252, 243, 5)}, {12, rgb(192, 192, 192)}, {15, 0}}},
        {4, 4, 16, {{7, rgb(2, 171, 234)}}},
        {8, 8, 256, {{0, kWhite}, {1, rgb(255, 255, 204)}, {215, 0}}},
        {16, 16, 0, {}},
        {24, 24, 0, {}},
        {32, 32, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        rt::Object* picture = newPicture(7, 3, c.asked);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(pictureWidthGetter(picture, 0), 7);
        EXPECT_EQ(pictureHeightGetter(picture, 0), 3);
        platform::BitmapInfo info;
        // The bitmap behind the picture is inspected directly, not through the picture's
        // properties.
        ASSERT_TRUE(platform::bitmap_info(rt::graphics::offscreen_bitmap(picture), info));
        EXPECT_EQ(info.bits_per_pixel, c.made);
        if (c.palette_size) {
            EXPECT_GE(info.palette.size(), c.palette_size);
        }
        // at() throws for an index past the table's end, which fails the test.
        for (auto [index, colour] : c.entries)
            EXPECT_EQ(info.palette.at(index), colour) << index;
        RuntimeUnlockObject(picture);
    }
    // Depths outside the accepted set give nil. So do a zero width, a negative height, and 100000
    // x 100000, which at 32 bits would come to 40,000,000,000 bytes.
    for (int32_t depth : {0, 3, 12, 64, -1})
        EXPECT_EQ(newPicture(4, 4, depth), nullptr) << depth;
    EXPECT_EQ(newPicture(0, 4, 32), nullptr);
    EXPECT_EQ(newPicture(4, -1, 32), nullptr);
    EXPECT_EQ(newPicture(100000, 100000, 32), nullptr);
}

TEST(OffscreenPicture, TransparentDrawLeavesTheTargetAndThePictureAlone) {
    rt::Object* picture = newPicture(2, 1, 32);
    platform::BitmapId bitmap = rt::graphics::offscreen_bitmap(picture);
    // Pixels are set directly in the offscreen bitmap: white at x 0 and red at x 1.
    platform::set_bitmap_pixel(bitmap, 0, 0, kWhite);
    platform::set_bitmap_pixel(bitmap, 1, 0, kRed);
    pictureTransparentSetter(picture, 0, 1);
    Target t(2, 1);
    rt::graphics::draw_picture(picture, t.dc, {0, 0, 2, 1}, {0, 0, 2, 1});
    EXPECT_EQ(t.row(0, 2), (std::vector<Color>{kBackground, kRed}));
    Color c = 0;
    // Skipping white on the target leaves the picture's own pixel unchanged, so it still reads
    // white.
    platform::bitmap_pixel(bitmap, 0, 0, c);
    EXPECT_EQ(c, kWhite);
    pictureTransparentSetter(picture, 0, 0);
    // Once the flag is cleared, the same picture copies its white.
    rt::graphics::draw_picture(picture, t.dc, {0, 0, 2, 1}, {0, 0, 2, 1});
    EXPECT_EQ(t.row(0, 2), (std::vector<Color>{kWhite, kRed}));
    RuntimeUnlockObject(picture);
}

} // namespace
