// Graphics on off-screen pictures: the drawing state, fills, pictures with
// natural sizes and source rectangles, text at a baseline, and a scene
// compared with a reference image.
#include "runtime/graphics/graphics.h"
#include "runtime/objects/objects.h"

#include <cstring>
#include <gtest/gtest.h>
#include <png.h>
#include <vector>

namespace {

using platform::Color;
using platform::rgb;

// Colours are packed as red << 16 | green << 8 | blue.
constexpr Color kWhite = rgb(255, 255, 255);
constexpr Color kBlack = rgb(0, 0, 0);

// Releases the runtime object when the test scope ends. Copying is deleted so the release happens
// once, and the conversion lets a Ref be passed to runtime entries directly.
struct Ref {
    rt::Object* o;
    explicit Ref(rt::Object* object) : o(object) {}
    Ref(const Ref&) = delete;
    ~Ref() { RuntimeUnlockObject(o); }
    operator rt::Object*() const { return o; }
};

// The conversion lets a temporary StringRef be an argument. It lives until the end of the full
// expression, so the string is released only after the call returns.
struct StringRef {
    rt::String* s;
    explicit StringRef(std::string_view text) : s(rt::make_string(text)) {}
    ~StringRef() { RuntimeUnlockString(s); }
    operator rt::String*() const { return s; }
};

std::string take_font(rt::Object* g) {
    // The font getter returns a String the caller owns, so it is released after its text is
    // copied.
    rt::String* s = graphicsTextFontGetter(g, 0);
    std::string out = rt::to_std_string(s);
    RuntimeUnlockString(s);
    return out;
}

Color pixel(rt::Object* picture, int32_t x, int32_t y) {
    // Starts from 0xDEAD, so a read that leaves c unset gives a value no expectation uses.
    Color c = 0xDEAD;
    platform::bitmap_pixel(rt::graphics::offscreen_bitmap(picture), x, y, c);
    return c;
}

// A stored picture made from 16-bit pixels, kept with its item bytes.
struct Stored {
    std::vector<uint8_t> bytes;
    rt::Object* picture;
    Stored(int32_t width, int32_t height, uint16_t (*at)(int32_t x, int32_t y),
           int transparent = 0) {
        uint32_t stride = rt::graphics::stored_row_bytes(width);
        bytes.assign(24 + stride * uint32_t(height), 0);
        uint32_t header[6] = {1,
                              uint32_t(transparent),
                              16,
                              uint32_t(width),
                              uint32_t(height),
                              stride * uint32_t(height)};
        std::memcpy(bytes.data(), header, 24);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                uint16_t v = at(x, y);
                std::memcpy(&bytes[24 + stride * uint32_t(y) + uint32_t(x) * 2], &v, 2);
            }
        rt::graphics::PictureItem item;
        std::string error;
        // A header the reader rejects fails the test, and the picture is still made from whatever
        // item was filled.
        EXPECT_TRUE(
            rt::graphics::read_picture_item(bytes.data(), uint32_t(bytes.size()), item, error));
        picture = rt::graphics::new_stored_picture(item);
    }
    ~Stored() { RuntimeUnlockObject(picture); }
};

TEST(Graphics, RgbClampsAndForeColourReadsBackExactly) {
    // Each component is clamped to 0..255, so 300 becomes 255 and -5 becomes 0.
    EXPECT_EQ(RuntimeRGB(300, -5, 128), 255 * 65536 + 128);
    EXPECT_EQ(RuntimeRGB(1, 2, 3), 0x010203);
    Ref picture(newPicture(4, 4, 32));
    Ref g(pictureGraphicsGetter(picture, 0));
    // The colours include all zero, all ones and a low bit in each byte, so no bit is lost through
    // the setter and the getter.
    for (int32_t colour : {0x000000, 0xFFFFFF, 0x123456, 0x00FF00, 0x800001}) {
        graphicsForeColorSetter(g, 0, colour);
        EXPECT_EQ(graphicsForeColorGetter(g, 0), colour);
    }
    // A new Graphics starts with the System font at size 12.
    EXPECT_EQ(take_font(g), "System");
    EXPECT_EQ(graphicsTextSizeGetter(g, 0), 12);
}

// Two getter calls on one picture return the same Graphics. A stored picture and a null picture
// give none.
TEST(Graphics, PicturesKeepOneGraphicsAndStoredPicturesHaveNone) {
    Ref picture(newPicture(20, 10, 32));
    Ref first(pictureGraphicsGetter(picture, 0));
    Ref second(pictureGraphicsGetter(picture, 0));
    EXPECT_EQ(first.o, second.o);
    EXPECT_EQ(graphicsWidthGetter(first, 0), 20);
    EXPECT_EQ(graphicsHeightGetter(first, 0), 10);
    Stored stored(2, 2, [](int32_t, int32_t) -> uint16_t { return 0; });
    EXPECT_EQ(pictureGraphicsGetter(stored.picture, 0), nullptr);
    EXPECT_EQ(pictureGraphicsGetter(nullptr, 0), nullptr);
}

TEST(Graphics, FillRectExcludesRightAndBottomAndRefusesBadRectangles) {
    Ref picture(newPicture(6, 6, 32));
    Ref g(pictureGraphicsGetter(picture, 0));
    graphicsForeColorSetter(g, 0, 0xFFFFFF);
    RuntimeGraphicsFillRect(g, 0, 0, 6, 6);
    graphicsForeColorSetter(g, 0, 0xFF0000);
    // Rectangle (1,1) of width 2 and height 3 colours x 1 and 2 and y 1 to 3. Right x 3 and bottom
    // y 4 stay white.
    RuntimeGraphicsFillRect(g, 1, 1, 2, 3);
    RuntimeGraphicsFillRect(g, 0, 0, 0, 10);           // zero width
    RuntimeGraphicsFillRect(g, 5, 5, -3, -3);          // negative size
    // 0x7FFFFFF0 plus width 100 passes the largest int32_t, so the rectangle is refused rather
    // than wrapped. The next one ends at x -1999999990, wholly off the picture.
    RuntimeGraphicsFillRect(g, 0x7FFFFFF0, 0, 100, 1); // would overflow
    RuntimeGraphicsFillRect(g, -2000000000, -5, 10, 10);
    RuntimeGraphicsFillRect(nullptr, 0, 0, 6, 6);
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 6; ++x)
            EXPECT_EQ(pixel(picture, x, y), x >= 1 && x < 3 && y >= 1 && y < 4 ? 0xFF0000 : kWhite)
                << x << "," << y;
}

TEST(Graphics, DrawPictureNaturalSizesAndSourceRectangles) {
    // A 4 x 2 sheet: columns 0-1 red, 2-3 blue.
    Stored sheet(4, 2, [](int32_t x, int32_t) -> uint16_t { return x < 2 ? 31 << 10 : 31; });
    Ref target(newPicture(10, 4, 32));
    Ref g(pictureGraphicsGetter(target, 0));
    // -10000 in the size fields gives the natural size, so the whole 4 x 2 sheet lands at x 1 to
    // 4: red red blue blue.
    RuntimeGraphicsDrawPicture(g, sheet.picture, 1, 0, -10000, -10000, 0, 0, -10000, -10000);
    // Source (2,0) with a natural source size takes the blue half into a 2 x 2 cell at x 6 and 7.
    // Row 3 stays black.
    RuntimeGraphicsDrawPicture(g, sheet.picture, 6, 0, 2, 2, 2, 0, -10000, -10000); // one cell
    // The one blue column at source (2,0), 1 x 2, is stretched to 2 x 4 at x 8. Only these two
    // columns reach row 3.
    RuntimeGraphicsDrawPicture(g, sheet.picture, 8, 0, 2, 4, 2, 0, 1, 2);           // stretched
    RuntimeGraphicsDrawPicture(g, nullptr, 0, 0, 10, 4, 0, 0, 10, 4);
    // A negative source origin, like the null picture above, draws nothing, so x 0 stays as the
    // new picture began: black.
    RuntimeGraphicsDrawPicture(g, sheet.picture, 0, 0, 10, 4, -5, 0, 2, 2); // negative source
    const Color r = rgb(255, 0, 0), b = rgb(0, 0, 255);
    std::vector<Color> row0, row3;
    for (int32_t x = 0; x < 10; ++x) {
        row0.push_back(pixel(target, x, 0));
        row3.push_back(pixel(target, x, 3));
    }
    EXPECT_EQ(row0, (std::vector<Color>{kBlack, r, r, b, b, kBlack, b, b, b, b}));
    EXPECT_EQ(row3, (std::vector<Color>{kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack,
                                        kBlack, b, b}));
}

// Rows of the picture that hold ink: a pixel other than white (glyphs are
// antialiased, so their edges are grey).
std::vector<int32_t> rows_with_ink(rt::Object* picture) {
    std::vector<int32_t> rows;
    for (int32_t y = 0; y < pictureHeightGetter(picture, 0); ++y)
        for (int32_t x = 0; x < pictureWidthGetter(picture, 0); ++x)
            if (pixel(picture, x, y) != kWhite) {
                rows.push_back(y);
                break;
            }
    return rows;
}

TEST(Graphics, TextSitsOnItsBaselineAndBreaksAtLineBreaks) {
    Ref picture(newPicture(120, 60, 32));
    Ref g(pictureGraphicsGetter(picture, 0));
    graphicsForeColorSetter(g, 0, 0xFFFFFF);
    RuntimeGraphicsFillRect(g, 0, 0, 120, 60);
    graphicsForeColorSetter(g, 0, 0x000000);
    // Drawn at baseline y 20, capitals end on row 19. The top ink may not rise above the baseline
    // minus the ascent.
    RuntimeGraphicsDrawString(g, StringRef("HH"), 2, 20, 0);
    std::vector<int32_t> one_line = rows_with_ink(picture);
    ASSERT_FALSE(one_line.empty());
    EXPECT_EQ(one_line.back(), 19); // capitals end on the row above the baseline
    EXPECT_GE(one_line.front(), 20 - RuntimeGraphicsTextAscent(g));

    graphicsForeColorSetter(g, 0, 0xFFFFFF);
    RuntimeGraphicsFillRect(g, 0, 0, 120, 60);
    graphicsForeColorSetter(g, 0, 0x000000);
    // A carriage return starts a second line one text height lower, so ink reaches at least the
    // first line's bottom plus the height, less one row.
    RuntimeGraphicsDrawString(g, StringRef("HH\rHH"), 2, 20, 0);
    std::vector<int32_t> two_lines = rows_with_ink(picture);
    EXPECT_GE(two_lines.back(), 19 + RuntimeGraphicsTextHeight(g) - 1);
    EXPECT_GT(RuntimeGraphicsStringWidth(g, StringRef("HHHH")),
              RuntimeGraphicsStringWidth(g, StringRef("HH")));
    // A null string or a null Graphics draws nothing and must not fail.
    RuntimeGraphicsDrawString(g, nullptr, 0, 20, 0);
    RuntimeGraphicsDrawString(nullptr, StringRef("x"), 0, 20, 0);
}

} // namespace

namespace {

TEST(Graphics, PixelsReadBackWhatWasSetAndNothingOutsideTheTarget) {
    Ref picture(newPicture(4, 3, 32));
    Ref g(pictureGraphicsGetter(picture, 0));
    graphicsForeColorSetter(g, 0, 0x336699);
    RuntimeGraphicsFillRect(g, 0, 0, 4, 3);
    graphicsPixelSetter(g, 2, 1, 0x00FF7F);
    // Only the low 24 bits are stored, so 0xAB123456 reads back as 0x123456.
    graphicsPixelSetter(g, 0, 0, int32_t(0xAB123456)); // the high byte is not a colour
    graphicsPixelSetter(g, 4, 0, 0xFF0000);            // outside: nothing
    graphicsPixelSetter(g, -1, 2, 0xFF0000);
    graphicsPixelSetter(nullptr, 1, 1, 0xFF0000);
    struct Case {
        rt::Object* g;
        int32_t x, y;
        int32_t expected;
    };
    const Case cases[] = {
        {g, 2, 1, 0x00FF7F}, {g, 0, 0, 0x123456}, {g, 3, 2, 0x336699},   {g, 1, 1, 0x336699},
        {g, 4, 0, 0},        {g, 0, -1, 0},       {g, 2000000000, 0, 0}, {nullptr, 0, 0, 0},
    };
    // Reads outside 4 x 3, a far x such as 2000000000, and a null Graphics all give 0.
    for (const Case& c : cases)
        EXPECT_EQ(graphicsPixelGetter(c.g, c.x, c.y), c.expected) << c.x << "," << c.y;
    // Reads the pixel through the platform bitmap as well, so the getter is not only echoing a
    // stored value.
    EXPECT_EQ(pixel(picture, 3, 0), 0x336699u);
}

// Two Graphics on one context take turns: each operation brings back its
// own clip, and a clip rectangle narrows only the Graphics it was set on.
TEST(Graphics, ClipRectanglesBelongToTheirGraphics) {
    std::string error;
    platform::BitmapId bitmap = platform::create_bitmap(10, 4, 32, nullptr, 0, error);
    platform::DcId dc = platform::create_bitmap_dc(bitmap);
    Ref left(rt::graphics::new_graphics(dc, {0, 0}, 10, 4, false));
    // The right Graphics has origin (5,0) and width 5. Its fill from x -5 over 20 pixels lands
    // only at target x 5 to 9 of row 3.
    Ref right(rt::graphics::new_graphics(dc, {5, 0}, 5, 4, false));
    // The clip is given as left, top, right, bottom with right and bottom excluded. So {1,1,3,3}
    // passes x 1 and 2 and y 1 and 2, the RR cells.
    rt::graphics::set_graphics_clip(left, {1, 1, 3, 3});
    graphicsForeColorSetter(left, 0, 0xFF0000);
    graphicsForeColorSetter(right, 0, 0x0000FF);
    RuntimeGraphicsFillRect(left, 0, 0, 10, 4);   // only (1,1)-(3,3)
    RuntimeGraphicsFillRect(right, -5, 3, 20, 1); // only its own area, row 3
    rt::graphics::clear_graphics_clip(left);
    RuntimeGraphicsFillRect(left, 9, 0, 1, 1); // the whole target again
    // Left and right are both 4, so the clip is empty and the whole fill is dropped.
    rt::graphics::set_graphics_clip(left, {4, 0, 4, 4});
    RuntimeGraphicsFillRect(left, 0, 0, 10, 4); // an empty clip lets nothing through
    std::vector<std::string> rows;
    for (int32_t y = 0; y < 4; ++y) {
        std::string row;
        for (int32_t x = 0; x < 10; ++x) {
            Color c = 0;
            platform::bitmap_pixel(bitmap, x, y, c);
            row += c == 0xFF0000 ? 'R' : c == 0x0000FF ? 'B' : '.';
        }
        rows.push_back(row);
    }
    EXPECT_EQ(rows,
              (std::vector<std::string>{".........R", ".RR.......", ".RR.......", ".....BBBBB"}));
    // The dc was made from the bitmap, so it is released before the bitmap is destroyed.
    platform::release_dc(dc);
    platform::destroy_bitmap(bitmap);
}

} // namespace
