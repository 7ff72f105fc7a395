/*
 * Tests headless painting order and clipping. Painter windows fill their client area on paint and
 * may log each paint, while surface_at reads a pixel straight from a top-level window's backing
 * surface through backend::window_surface. Invalidation, validation, child moves, hiding and
 * window contexts are checked by comparing surface colours after drain() dispatches the queued
 * paints.
 */
#include "platform_fixture.h"

#include <png.h>

#include <memory>

using namespace platform;

namespace {
// A window whose paint handler fills its whole client area with `fill`
// (the paint context clips that to the invalid area) and logs the paint.
WindowId painter(WindowId parent, Rect r, Color fill, std::vector<WindowId>* order,
                 uint32_t styles = style::visible) {
    WindowSpec spec;
    spec.parent = parent;
    spec.rect = r;
    spec.styles = styles;
    // Green is erased in before each paint, so it is what shows wherever a painter draws nothing.
    spec.background = 0x00FF00;
    spec.proc = [fill, order](const Message& m) {
        // Only paint is handled here; every other message goes to default_window_proc.
        if (m.kind != msg::paint)
            return default_window_proc(m);
        PaintInfo p;
        // end_paint runs only when begin_paint succeeded; the paint is logged either way.
        if (begin_paint(m.window, p)) {
            // 0x123456 is the value these tests pass to mean "fill nothing".
            if (fill != 0x123456)
                fill_rect(p.dc, client_rect(m.window), fill);
            end_paint(m.window, p);
        }
        if (order)
            order->push_back(m.window);
        return 0;
    };
    std::string error;
    return create_window(spec, error);
}

// Reads pixel (x, y): row y starts y*stride bytes in, each pixel is 32 bits, and the top byte is
// masked off so results compare against 24-bit colours. With no surface it returns a value above
// 0xFFFFFF, which no masked pixel can equal.
Color surface_at(WindowId top, int32_t x, int32_t y) {
    BitmapInfo s;
    if (!backend::window_surface(top, s))
        return 0xDEADBEEF;
    return reinterpret_cast<const uint32_t*>(s.pixels + size_t(y) * s.stride)[x] & 0xFFFFFF;
}
} // namespace

// `top` is 40x40 red; the child covers {10,10}-{30,30} and draws nothing, so its area shows green.
// The parent is logged before the child.
TEST_F(HeadlessTest, ParentPaintsBeforeChildAndNeverOverTheChild) {
    std::vector<WindowId> order;
    WindowId top = painter(0, {0, 0, 40, 40}, 0xFF0000, &order);
    WindowId child =
        painter(top, {10, 10, 30, 30}, 0x123456 /* paints nothing: erase shows */, &order);
    drain();
    EXPECT_EQ(order, (std::vector<WindowId>{top, child}));
    EXPECT_EQ(surface_at(top, 5, 5), 0xFF0000u);
    EXPECT_EQ(surface_at(top, 15, 15),
              0x00FF00u); // the child's erased background, not the parent's red
    // Invalidating the parent alone repaints the child where they overlap.
    order.clear();
    invalidate(top);
    drain();
    EXPECT_EQ(order, (std::vector<WindowId>{top, child}));
    EXPECT_EQ(surface_at(top, 15, 15), 0x00FF00u);
    // Even when the child has nothing to repaint, the parent's paint is
    // clipped out of it.
    order.clear();
    invalidate(top);
    validate(child);
    drain();
    EXPECT_EQ(order, (std::vector<WindowId>{top}));
    EXPECT_EQ(surface_at(top, 15, 15), 0x00FF00u);
    EXPECT_EQ(surface_at(top, 5, 5), 0xFF0000u);
}

// Invalidating {5,5,10,10} repaints pixels 5..9 on each axis: (9,9) turns blue, while (10,10) and
// (4,5) keep the white drawn through the window context, so right and bottom edges are excluded.
TEST_F(HeadlessTest, PaintTouchesOnlyTheInvalidArea) {
    Color fill = 0x0000FF;
    WindowId top = painter(0, {0, 0, 40, 40}, fill, nullptr);
    drain();
    // Something else drew over the window since.
    DcId dc = get_window_dc(top);
    fill_rect(dc, {0, 0, 40, 40}, 0xFFFFFF);
    release_dc(dc);
    Rect r{5, 5, 10, 10};
    invalidate(top, &r);
    drain();
    EXPECT_EQ(surface_at(top, 5, 5), 0x0000FFu);
    EXPECT_EQ(surface_at(top, 9, 9), 0x0000FFu);
    EXPECT_EQ(surface_at(top, 10, 10), 0xFFFFFFu);
    EXPECT_EQ(surface_at(top, 4, 5), 0xFFFFFFu);
}

// With a 1 ms timer (id 7) due after advancing 5 ms, an invalid window and a posted user message,
// peek returns the posted message, then paint, then timer. The loop stops after three or when
// nothing is left.
TEST_F(HeadlessTest, QueuedMessagesComeBeforePaintAndPaintBeforeTimers) {
    WindowId w = make_window({0, 0, 20, 20});
    drain();
    set_timer(w, 7, 1);
    backend::update_all_windows();
    headless::advance_clock(5);
    invalidate(w);
    post_message(w, msg::user);
    std::vector<uint32_t> kinds;
    Message m;
    for (int i = 0; i < 3 && peek_message(m); ++i) {
        kinds.push_back(m.kind);
        dispatch_message(m);
    }
    EXPECT_EQ(kinds, (std::vector<uint32_t>{msg::user, msg::paint, msg::timer}));
}

// The procedure returns 0 without calling begin_paint, so the window stays invalid; still drain
// sees exactly one paint, so an unhandled paint is not sent again and again.
TEST_F(HeadlessTest, ProcedureThatIgnoresPaintGetsItOnce) {
    // The window outlives this body (the fixture destroys it), so its
    // procedure must not refer to this body's locals.
    auto paints = std::make_shared<int>(0);
    WindowSpec spec;
    spec.rect = {0, 0, 20, 20};
    spec.proc = [paints](const Message& m) {
        *paints += m.kind == msg::paint;
        return 0; // never begins painting
    };
    std::string error;
    create_window(spec, error);
    drain();
    EXPECT_EQ(*paints, 1);
}

// A window context draws onto the surface at once, with no paint cycle, and clips to what is
// visible at each call: the child's area is left out while the child covers it, reached after the
// child moves, and nothing changes while `top` is hidden. fill_rect fails on a context whose
// window is destroyed.
TEST_F(HeadlessTest, WindowContextDrawsAtOnceAndOnlyOnWhatIsVisible) {
    WindowId top = painter(0, {0, 0, 40, 40}, 0xFFFFFF, nullptr);
    WindowId child = painter(top, {0, 0, 20, 20}, 0xFFFFFF, nullptr);
    drain();
    DcId dc = get_window_dc(top);
    fill_rect(dc, {0, 0, 40, 40}, 0x000000);
    EXPECT_EQ(surface_at(top, 30, 30), 0x000000u);
    EXPECT_EQ(surface_at(top, 5, 5), 0xFFFFFFu); // the child covers it
    // The child moves away: the same context now reaches that area.
    set_window_rect(child, {20, 20, 40, 40});
    fill_rect(dc, {0, 0, 40, 40}, 0x0000FF);
    EXPECT_EQ(surface_at(top, 5, 5), 0x0000FFu);
    EXPECT_EQ(surface_at(top, 30, 30), 0x000000u);
    show_window(top, false);
    fill_rect(dc, {0, 0, 40, 40}, 0xFF0000);
    EXPECT_EQ(surface_at(top, 5, 5), 0x0000FFu);
    release_dc(dc);
    DcId gone = get_window_dc(child);
    destroy_window(child);
    EXPECT_FALSE(fill_rect(gone, {0, 0, 5, 5}, 0));
    release_dc(gone);
}

// Moving the child to {30,30} repaints red where it was and blue where it now is; hiding it
// repaints red there too.
TEST_F(HeadlessTest, MovingAChildRepaintsWhatItUncovers) {
    std::vector<WindowId> order;
    WindowId top = painter(0, {0, 0, 60, 60}, 0xFF0000, &order);
    WindowId child = painter(top, {0, 0, 20, 20}, 0x0000FF, &order);
    drain();
    EXPECT_EQ(surface_at(top, 5, 5), 0x0000FFu);
    set_window_rect(child, {30, 30, 50, 50});
    drain();
    EXPECT_EQ(surface_at(top, 5, 5), 0xFF0000u);
    EXPECT_EQ(surface_at(top, 35, 35), 0x0000FFu);
    show_window(child, false);
    drain();
    EXPECT_EQ(surface_at(top, 35, 35), 0xFF0000u);
}

// `top` is 30x20 with a 10x10 blue child at {10,5}, so (12,7) in its file is blue and (0,0) red;
// the child's file holds only its own 10x10.
TEST_F(HeadlessTest, SnapshotWritesThePixelsOfAWindow) {
    WindowId top = painter(0, {0, 0, 30, 20}, 0xFF0000, nullptr);
    WindowId child = painter(top, {10, 5, 20, 15}, 0x0000FF, nullptr);
    drain();
    std::string dir = ::testing::TempDir();
    std::string error;
    ASSERT_TRUE(headless::snapshot(top, dir + "/top.png", error)) << error;
    ASSERT_TRUE(headless::snapshot(child, dir + "/child.png", error)) << error;
    // Read back: the child's file holds only the child's blue; the top's
    // holds red around it.
    auto read = [](const std::string& path, int& w, int& h) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        std::vector<unsigned char> rgb;
        if (png_image_begin_read_from_file(&image, path.c_str())) {
            image.format = PNG_FORMAT_RGB;
            rgb.resize(PNG_IMAGE_SIZE(image));
            png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr);
        }
        w = int(image.width);
        h = int(image.height);
        return rgb;
    };
    int w = 0, h = 0;
    std::vector<unsigned char> px = read(dir + "/top.png", w, h);
    ASSERT_EQ(std::make_pair(w, h), std::make_pair(30, 20));
    // Packs the three bytes of (x, y) into one 24-bit colour. It refers to px and w, so it follows
    // each new read.
    auto pixel = [&](int x, int y) {
        return (px[(y * w + x) * 3] << 16) | (px[(y * w + x) * 3 + 1] << 8) |
               px[(y * w + x) * 3 + 2];
    };
    EXPECT_EQ(pixel(0, 0), 0xFF0000);
    EXPECT_EQ(pixel(12, 7), 0x0000FF);
    px = read(dir + "/child.png", w, h);
    ASSERT_EQ(std::make_pair(w, h), std::make_pair(10, 10));
    EXPECT_EQ(pixel(0, 0), 0x0000FF);
    EXPECT_EQ(pixel(9, 9), 0x0000FF);
    // Snapshot fails for an id no window was given and for a path inside a directory that does not
    // exist.
    EXPECT_FALSE(headless::snapshot(12345, dir + "/none.png", error));
    EXPECT_FALSE(headless::snapshot(top, "/nonexistent-dir/x.png", error));
}
