// Rounded rectangles, the three alert icons and a clipped fill drawn
// through a picture's Graphics, compared with a reviewed reference image.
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

constexpr int32_t kWidth = 160, kHeight = 80;

// This is the same reader as in the scene test: on failure it returns an empty vector and leaves
// the size untouched, so the size checks below stop the test before any indexing.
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

void draw_shapes(rt::Object* g) {
    graphicsForeColorSetter(g, 0, RuntimeRGB(255, 255, 255));
    RuntimeGraphicsFillRect(g, 0, 0, kWidth, kHeight);
    graphicsForeColorSetter(g, 0, RuntimeRGB(0, 0, 160));
    RuntimeGraphicsDrawRoundRect(g, 4, 4, 40, 30, 12, 12);
    // Pen width is kept on g, so it is put back to 1 before the later shapes.
    graphicsPenWidthSetter(g, 0, 3);
    RuntimeGraphicsDrawRoundRect(g, 50, 4, 40, 30, 20, 10);
    graphicsPenWidthSetter(g, 0, 1);
    graphicsForeColorSetter(g, 0, RuntimeRGB(0, 128, 0));
    RuntimeGraphicsFillRoundRect(g, 96, 4, 60, 30, 16, 16);
    RuntimeGraphicsDrawStopIcon(g, 4, 42);
    RuntimeGraphicsDrawNoteIcon(g, 40, 42);
    RuntimeGraphicsDrawCautionIcon(g, 76, 42);
    // A fill of 40 x 30 clipped to a 20 x 20 square: only the square shows.
    rt::graphics::set_graphics_clip(g, {126, 50, 146, 70});
    graphicsForeColorSetter(g, 0, RuntimeRGB(200, 100, 0));
    RuntimeGraphicsFillRect(g, 116, 44, 40, 30);
    rt::graphics::clear_graphics_clip(g);
}

TEST(GraphicsSnapshot, RoundRectanglesIconsAndClipMatchTheReference) {
    rt::Object* target = newPicture(kWidth, kHeight, 32);
    rt::Object* g = pictureGraphicsGetter(target, 0);
    draw_shapes(g);
    platform::BitmapId bitmap = rt::graphics::offscreen_bitmap(target);
    std::string reference = std::string(REFERENCE_DIR) + "/shapes.png";
    std::string error;
    std::string snapshot = ::testing::TempDir() + "/graphics-shapes.png";
    // The snapshot is written first, so the failure message can point at it.
    ASSERT_TRUE(platform::write_png(bitmap, snapshot, error));
    if (std::getenv("QUILLMOOR_UPDATE_REFERENCES")) {
        ASSERT_TRUE(platform::write_png(bitmap, reference, error));
    }
    int32_t w = 0, h = 0;
    std::vector<uint8_t> expected = read_rgb(reference, w, h);
    ASSERT_EQ(w, kWidth) << reference;
    ASSERT_EQ(h, kHeight);
    int differing = 0;
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x) {
            platform::Color c = 0;
            platform::bitmap_pixel(bitmap, x, y, c);
            const uint8_t* e = &expected[size_t(y * kWidth + x) * 3];
            // Every pixel must equal its reference colour exactly; unlike the scene test, no
            // region has a tolerance.
            differing += c != platform::rgb(e[0], e[1], e[2]);
        }
    EXPECT_EQ(differing, 0) << "see " << snapshot;
    RuntimeUnlockObject(g);
    RuntimeUnlockObject(target);
}

} // namespace
