// A window and a canvas painted through the graphics module: the backdrop
// picture first, then the canvas's Paint handler drawing with the Graphics it
// gets; the Graphics getters of windows and canvases. Runs on the headless
// platform; the snapshot is kept in the build folder and compared with a
// reviewed reference.
#include "../../image/fixture_image.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "runtime/core/core.h"
#include "runtime/graphics/graphics.h"
#include "runtime/modules.h"
#include "runtime/objects/objects.h"
#include "runtime/ui/ui.h"
#include "runtime/ui/window_state.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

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

struct Painted {
    const void* record;
    rt::Object* window;
    int window_paints;
    int window_paints_without_graphics;
    int canvas_paints;
    int canvas_paints_without_graphics;
};

// The window shows the backdrop at its top left; the canvas at (100, 20)
// shows it again at its own top left. The picture is 80 x 60: green on its
// left half, blue on its right.
const std::string kManifest = R"(
[project]
entry = "painted_main"

[[class]]
name = "Window"
builtin = true
[[class]]
name = "Canvas"
builtin = true
[[class]]
name = "Wpainted"
super = "Window"
size = 20
events = [{ name = "Open", code = "W_Open" }, { name = "Paint", code = "W_Paint" }]
[[class]]
name = "CVpainted"
super = "Canvas"
size = 20
events = [{ name = "Open", code = "CV_Open" }, { name = "Paint", code = "CV_Paint" }]

[[item]]
kind = "picture"
source = ")" PAINTING_DIR R"(/backdrop.png"
name = "Backdrop"

[[window]]
name = "Wpainted"
class = "Wpainted"
properties = [["Title", "Painted"], ["Left", 0], ["Top", 0], ["Width", 200], ["Height", 120],
  ["Frame", 0], ["Visible", true], ["HasBackColor", true], ["BackColor", 13421823]]
[[window.control]]
class = "CVpainted"
properties = [["Name", "CVpainted"], ["Left", 100], ["Top", 20], ["Width", 90], ["Height", 80]]
)";

constexpr platform::Color kGreen = 0x00FF00, kBlue = 0x0000FF, kRed = 0xFF0000,
                          kBackColour = 0xCCCCFF, kYellow = 0xFFFF00;

Painted& fixture() {
    static Painted* loaded = [] {
        rt::install_runtime_modules();
        static fixture::Loaded image = fixture::load(FIXTURE_PAINTED, kManifest);
        return reinterpret_cast<Painted* (*)()>(image.entry)();
    }();
    return *loaded;
}

// Shows pending windows and handles every queued message, then repaints
// what is still invalid.
void settle() {
    rt::runtime_hooks().apply_pending_window_changes();
    platform::Message m;
    while (platform::peek_message(m)) {
        if (m.kind != platform::msg::quit)
            platform::dispatch_message(m);
    }
    platform::backend::update_all_windows();
}

platform::Color pixel(platform::WindowId target, int32_t x, int32_t y) {
    platform::DcId dc = platform::get_window_dc(target);
    platform::Color c = 0xDEADBEEF;
    EXPECT_TRUE(platform::get_pixel(dc, {x, y}, c)) << x << "," << y;
    platform::release_dc(dc);
    return c & 0xFFFFFF;
}

class PaintedWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        Painted& f = fixture();
        m_window = RuntimeCreateWindow(f.record, &f.window);
        ASSERT_NE(m_window, nullptr);
        settle();
        rt::String* name = rt::make_string("CVpainted");
        m_canvas = RuntimeControlFetch(m_window, name);
        RuntimeUnlockString(name);
        ASSERT_NE(m_canvas, nullptr);
        m_native = rt::ui::window_state(m_window)->native;
        m_pane = rt::ui::control_state(m_canvas)->pane;
    }
    void TearDown() override {
        if (m_window)
            RuntimeCloseWindow(m_window);
        RuntimeUnlockObject(m_window);
        settle();
    }

    rt::Object* m_window = nullptr;
    rt::Object* m_canvas = nullptr;
    platform::WindowId m_native = 0, m_pane = 0;
};

TEST_F(PaintedWindow, PaintHandlersGetAGraphics) {
    Painted& f = fixture();
    EXPECT_GT(f.window_paints, 0);
    EXPECT_GT(f.canvas_paints, 0);
    EXPECT_EQ(f.window_paints_without_graphics, 0);
    EXPECT_EQ(f.canvas_paints_without_graphics, 0);
}

// The backdrops lie under what Paint draws; outside the picture the window's
// back colour shows.
TEST_F(PaintedWindow, BackdropsAndPaintDrawing) {
    struct Case {
        const char* what;
        bool in_canvas;
        int32_t x, y;
        platform::Color expected;
    };
    const Case kCases[] = {
        {"window backdrop, left half", false, 10, 10, kGreen},
        {"window backdrop, right half", false, 50, 10, kBlue},
        {"window beyond its backdrop", false, 90, 100, kBackColour},
        {"canvas backdrop, left half", true, 5, 5, kGreen},
        {"canvas backdrop, right half", true, 45, 5, kBlue},
        {"canvas beyond its backdrop", true, 85, 70, kBackColour},
        {"filled rectangle over the backdrop", true, 15, 35, kRed},
        {"filled rectangle, last pixel", true, 29, 44, kRed},
        {"right of the rectangle", true, 30, 35, kGreen},
        {"below the rectangle", true, 15, 45, kGreen},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(pixel(c.in_canvas ? m_pane : m_native, c.x, c.y), c.expected) << c.what;

    // "Hi" in black at baseline 76 from x = 4, over the back colour (its
    // edges are smoothed, so dark rather than black).
    auto dark = [](platform::Color c) {
        return (c >> 16 & 0xFF) < 0x60 && (c >> 8 & 0xFF) < 0x60 && (c & 0xFF) < 0x60;
    };
    int text_pixels = 0;
    for (int32_t y = 62; y < 77; ++y)
        for (int32_t x = 4; x < 24; ++x)
            text_pixels += dark(pixel(m_pane, x, y));
    EXPECT_GT(text_pixels, 10);
    EXPECT_FALSE(dark(pixel(m_pane, 4, 77))) << "below the baseline";
}

// The whole window against a reviewed reference image.
// QUILLMOOR_UPDATE_REFERENCES=1 rewrites the reference (look at it before
// committing it).
TEST_F(PaintedWindow, SnapshotMatchesTheReference) {
    const std::string snapshot = SNAPSHOT_DIR "/painted-window.png";
    const std::string reference = PAINTING_DIR "/painted-window.png";
    std::string error;
    ASSERT_TRUE(platform::headless::snapshot(m_native, snapshot, error)) << error;
    if (std::getenv("QUILLMOOR_UPDATE_REFERENCES"))
        ASSERT_TRUE(platform::headless::snapshot(m_native, reference, error)) << error;
    int32_t width = 0, height = 0, reference_width = 0, reference_height = 0;
    std::vector<uint8_t> seen = read_rgb(snapshot, width, height);
    std::vector<uint8_t> expected = read_rgb(reference, reference_width, reference_height);
    ASSERT_EQ(reference_width, width) << reference;
    ASSERT_EQ(reference_height, height);
    // Glyph edges may differ by a little between FreeType versions; the
    // backdrops, the rectangle and the back colour must match exactly.
    const platform::Rect text_area = {100, 78, 140, 100};
    int differing = 0;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            size_t at = size_t(y * width + x) * 3;
            int diff = 0;
            for (int k = 0; k < 3; ++k)
                diff = std::max(diff, std::abs(int(seen[at + k]) - int(expected[at + k])));
            bool in_text = x >= text_area.left && x < text_area.right && y >= text_area.top &&
                           y < text_area.bottom;
            if (diff > 48 || (!in_text && diff > 0))
                ++differing;
        }
    EXPECT_LE(differing, 20) << "see " << snapshot;
}

// A Graphics taken outside Paint draws on the canvas's own area and knows
// its size; the window's covers the whole client area.
TEST_F(PaintedWindow, GraphicsGettersDrawOnTheirTarget) {
    rt::Object* g = canvasGraphicsGetter(m_canvas, 0);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(graphicsWidthGetter(g, 0), 90);
    EXPECT_EQ(graphicsHeightGetter(g, 0), 80);
    graphicsForeColorSetter(g, 0, RuntimeRGB(255, 255, 0));
    RuntimeGraphicsFillRect(g, 60, 40, 10, 10);
    RuntimeUnlockObject(g);
    EXPECT_EQ(pixel(m_pane, 65, 45), kYellow);

    g = windowGraphicsGetter(m_window, 0);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(graphicsWidthGetter(g, 0), 200);
    EXPECT_EQ(graphicsHeightGetter(g, 0), 120);
    graphicsForeColorSetter(g, 0, RuntimeRGB(255, 255, 0));
    RuntimeGraphicsFillRect(g, 20, 100, 10, 10);
    RuntimeUnlockObject(g);
    EXPECT_EQ(pixel(m_native, 25, 105), kYellow);
}

} // namespace
