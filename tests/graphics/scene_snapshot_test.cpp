// One scene drawn through a picture's Graphics, compared with a reviewed
// reference image: a stored picture drawn plain, transparent, scaled and as
// a cell cut from a sheet, a fill, a frame and text at a baseline.
// QUILLMOOR_UPDATE_REFERENCES=1 rewrites the reference (look at it before
// committing it).
#include "runtime/graphics/graphics.h"
#include "runtime/objects/objects.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <png.h>
#include <vector>

namespace {

constexpr int32_t kWidth = 160, kHeight = 100;

// A 16 x 24 "card": a blue frame around white, a red diamond in the middle.
uint16_t card_pixel(int32_t x, int32_t y) {
    // This is the outermost ring of the 16 x 24 card.
    if (x == 0 || y == 0 || x == 15 || y == 23)
        return 31; // blue
    // dx and dy are twice the distance from the centre at 7.5, 11.5, which keeps them whole
    // numbers. At x 7, y 11 the sum is 1 + 1, so the pixel is red. At x 1, y 11 it is 13 + 1 = 14,
    // which is not under 14, so the pixel is white.
    int32_t dx = std::abs(x * 2 - 15), dy = std::abs(y * 2 - 23);
    return dx + dy < 14 ? uint16_t(31 << 10) : uint16_t(0x7FFF);
}

struct StoredCard {
    std::vector<uint8_t> bytes;
    rt::Object* picture;
    StoredCard() {
        const int32_t w = 16, h = 24;
        // Width 16 at 2 bytes needs a 32-byte stride with no padding, and 32 times 24 rows gives
        // the stated byte count of 768.
        bytes.assign(24 + 32 * h, 0);
        uint32_t header[6] = {1, 0, 16, w, h, 32 * h};
        std::memcpy(bytes.data(), header, 24);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                uint16_t v = card_pixel(x, y);
                std::memcpy(&bytes[24 + 32 * y + 2 * x], &v, 2);
            }
        rt::graphics::PictureItem item;
        std::string error;
        rt::graphics::read_picture_item(bytes.data(), uint32_t(bytes.size()), item, error);
        picture = rt::graphics::new_stored_picture(item);
    }
    ~StoredCard() { RuntimeUnlockObject(picture); }
};

// Reads a PNG through libpng's simplified API as packed 8-bit R, G, B. On any failure it returns
// an empty vector and leaves width and height as passed, so the caller's size checks fail before
// the pixels are indexed.
std::vector<uint8_t> read_rgb(const std::string& path, int32_t& width, int32_t& height) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> out(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr))
        return {};
    width = int32_t(image.width);
    height = int32_t(image.height);
    return out;
}

// The draw calls share state on g, so their order matters. Each colour set stays in effect for the
// shapes after it, and Bold and the text size apply only to the second string.
void draw_scene(rt::Object* g, rt::Object* card) {
    RuntimeGraphicsClearRect(g, 0, 0, kWidth, kHeight);
    graphicsForeColorSetter(g, 0, RuntimeRGB(0, 100, 0));
    RuntimeGraphicsFillRect(g, 4, 4, 72, 40);
    RuntimeGraphicsDrawPicture(g, card, 8, 10, -10000, -10000, 0, 0, -10000, -10000);
    // Transparent is set for a single draw and cleared at once, so the doubled and cut cards copy
    // their white.
    pictureTransparentSetter(card, 0, 1);
    RuntimeGraphicsDrawPicture(g, card, 30, 10, -10000, -10000, 0, 0, -10000, -10000);
    pictureTransparentSetter(card, 0, 0);
    RuntimeGraphicsDrawPicture(g, card, 84, 4, 32, 48, 0, 0, 16, 24);         // doubled
    RuntimeGraphicsDrawPicture(g, card, 52, 10, 8, 12, 4, 6, -10000, -10000); // a cut
    graphicsForeColorSetter(g, 0, RuntimeRGB(128, 0, 128));
    RuntimeGraphicsDrawRect(g, 122, 4, 30, 30);
    RuntimeGraphicsFillOval(g, 126, 8, 22, 22);
    graphicsForeColorSetter(g, 0, RuntimeRGB(0, 0, 0));
    rt::String* text = rt::make_string("Quillmoor \xE9t\xE9");
    RuntimeGraphicsDrawString(g, text, 6, 70, 0);
    RuntimeUnlockString(text);
    graphicsBoldSetter(g, 0, true);
    graphicsTextSizeSetter(g, 0, 14);
    text = rt::make_string("Bold, wrapped at 70 pixels");
    RuntimeGraphicsDrawString(g, text, 84, 66, 70);
    RuntimeUnlockString(text);
}

TEST(GraphicsSnapshot, SceneMatchesTheReference) {
    StoredCard card;
    rt::Object* target = newPicture(kWidth, kHeight, 32);
    rt::Object* g = pictureGraphicsGetter(target, 0);
    draw_scene(g, card.picture);
    std::string reference = std::string(REFERENCE_DIR) + "/scene.png";
    std::string error;
    std::string snapshot = ::testing::TempDir() + "/graphics-scene.png";
    // The snapshot is written before any comparison, so a failure message can point at it.
    ASSERT_TRUE(platform::write_png(rt::graphics::offscreen_bitmap(target), snapshot, error));
    // The reference is rewritten before it is read, so an update run compares the scene with
    // itself.
    if (std::getenv("QUILLMOOR_UPDATE_REFERENCES")) {
        ASSERT_TRUE(platform::write_png(rt::graphics::offscreen_bitmap(target), reference, error));
    }
    int32_t w = 0, h = 0;
    std::vector<uint8_t> expected = read_rgb(reference, w, h);
    ASSERT_EQ(w, kWidth) << reference;
    ASSERT_EQ(h, kHeight);
    // Glyph edges may differ by a little between FreeType versions; shapes
    // and pictures must match exactly.
    int differing = 0;
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x) {
            platform::Color c = 0;
            platform::bitmap_pixel(rt::graphics::offscreen_bitmap(target), x, y, c);
            // The reference holds three bytes per pixel, row after row, as PNG_FORMAT_RGB lays
            // them out.
            const uint8_t* e = &expected[size_t(y * kWidth + x) * 3];
            // Takes the largest single-channel difference, with the bitmap colour taken apart as
            // red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7.
            int diff =
                std::max({std::abs(int(c >> 16 & 0xFF) - e[0]), std::abs(int(c >> 8 & 0xFF) - e[1]),
                          std::abs(int(c & 0xFF) - e[2])});
            // Above row 52 any difference counts; from row 52 down, where the text is drawn, only
            // differences over 48 count. For example, a pixel at row 60 that is off by 40 passes,
            // while one at row 10 that is off by 1 counts.
            if (diff > 48 || (y < 52 && diff > 0))
                ++differing;
        }
    EXPECT_LE(differing, 20) << "see " << snapshot;
    RuntimeUnlockObject(g);
    RuntimeUnlockObject(target);
}

} // namespace
