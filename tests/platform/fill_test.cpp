/*
 * Tests the filling and drawing calls on canvases read back with `picture()`, where '#' is black
 * and '.' is the untouched white background. The cases check half-open rectangles, the viewport
 * origin and clip, line end points, pen versus brush, ellipse bounds and nearest-entry palette
 * drawing. They also check that stale handles and huge coordinates are refused, and that rounded
 * rectangles range between a rectangle and an ellipse.
 */
#include "platform_fixture.h"

using namespace platform;

TEST(Fill, RectangleExcludesRightAndBottomEdges) {
    Canvas c(6, 5);
    // {1,1,4,3} paints columns 1 to 3 and rows 1 and 2, because the right and bottom edges are
    // excluded.
    ASSERT_TRUE(fill_rect(c.dc, {1, 1, 4, 3}, 0x000000));
    std::vector<std::string> expected = {
        "......", ".###..", ".###..", "......", "......",
    };
    EXPECT_EQ(c.picture(), expected);
}

TEST(Fill, EmptyOrOutsideRectanglesPaintNothing) {
    const Rect cases[] = {
        {0, 0, 0, 10}, {2, 2, 2, 2}, {3, 3, 1, 1}, {-10, -10, 0, 0}, {6, 0, 20, 5}};
    for (const Rect& r : cases) {
        Canvas c(6, 5);
        EXPECT_TRUE(fill_rect(c.dc, r, 0x000000));
        EXPECT_EQ(c.picture(), std::vector<std::string>(5, "......"));
    }
}

TEST(Fill, ViewportOriginAndClipApply) {
    Canvas c(6, 5);
    set_viewport_origin(c.dc, {2, 1});
    // Clip given in logical coordinates: with the origin it covers device (2..5, 1..3).
    set_clip_region(c.dc, Region({0, 0, 3, 2}));
    // With origin (2,1) the logical box (-2,-1)-(10,10) covers the whole device, so only the clip
    // limits the fill.
    fill_rect(c.dc, {-2, -1, 10, 10}, 0x000000);
    std::vector<std::string> expected = {
        "......", "..###.", "..###.", "......", "......",
    };
    EXPECT_EQ(c.picture(), expected);
    clear_clip(c.dc);
    // The origin survives `clear_clip`, so logical (-2,-1)-(0,0) is device (0,0)-(2,1).
    fill_rect(c.dc, {-2, -1, 0, 0}, 0x000000);
    EXPECT_EQ(c.at(0, 0), 0x000000u);
}

TEST(Fill, LineLeavesOutItsEndPoint) {
    Canvas c(6, 4);
    set_pen(c.dc, 0x000000, 1);
    draw_line(c.dc, {0, 0}, {5, 0});
    // This line paints (0,3), (1,2) and (2,1). Its end point (3,0) is black only because the first
    // line, which paints x 0 to 4 of row 0, already covers it.
    draw_line(c.dc, {0, 3}, {3, 0});
    std::vector<std::string> expected = {
        "#####.",
        "..#...",
        ".#....",
        "#.....",
    };
    EXPECT_EQ(c.picture(), expected);
}

TEST(Fill, RectangleOutlineUsesPenAndInteriorUsesBrush) {
    Canvas c(5, 5);
    set_pen(c.dc, 0x000000, 1);
    set_brush(c.dc, 0xFF0000);
    // The pen ring runs along the last pixels inside the half-open box, (4,3) included. Row 4 lies
    // outside the box and stays white.
    draw_rectangle(c.dc, {0, 0, 5, 4}, true);
    EXPECT_EQ(c.at(0, 0), 0x000000u);
    EXPECT_EQ(c.at(4, 3), 0x000000u);
    EXPECT_EQ(c.at(2, 2), 0xFF0000u);
    EXPECT_EQ(c.at(2, 4), 0xFFFFFFu);
}

TEST(Fill, EllipseStaysInsideItsBox) {
    Canvas c(12, 8);
    set_pen(c.dc, 0x000000, 1);
    set_brush(c.dc, 0x000000);
    draw_ellipse(c.dc, {2, 1, 10, 7}, true);
    std::vector<std::string> pic = c.picture();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 12; ++x) {
            if (pic[y][x] == '#') {
                // Every black pixel must lie inside the ellipse's bounding box.
                EXPECT_TRUE(Rect({2, 1, 10, 7}).contains({x, y})) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(pic[4][6], '#'); // centre
    EXPECT_EQ(pic[1][2], '.'); // corners stay clear
    EXPECT_EQ(pic[6][9], '.');
}

TEST(Fill, DrawingOnAPaletteBitmapPicksTheNearestEntry) {
    const Color palette[2] = {0xFFFFFF, 0x000000};
    std::string error;
    // A 1-bit bitmap with white as entry 0 and black as entry 1.
    BitmapId b = create_bitmap(8, 2, 1, palette, 2, error);
    DcId dc = create_bitmap_dc(b);
    fill_rect(dc, {0, 0, 8, 2}, 0xFFFFFF);
    // 0x202020 is nearer black than white, so it stores index 1 in columns 2 to 4 of row 0.
    fill_rect(dc, {2, 0, 5, 1}, 0x202020);
    BitmapInfo info;
    bitmap_info(b, info);
    EXPECT_EQ(info.pixels[0], 0x38); // bits 2, 3, 4 of the first row (most significant bit first)
    // Row 1 holds only white, index 0, so its first byte is zero. `stride` is the byte offset of
    // row 1.
    EXPECT_EQ(info.pixels[info.stride], 0x00);
    release_dc(dc);
    destroy_bitmap(b);
}

TEST(Fill, ReleasedContextIsRefused) {
    Canvas c(2, 2);
    // A second context on the canvas bitmap, released at once so every later use must fail,
    // including a second release.
    DcId dc = create_bitmap_dc(c.bitmap);
    ASSERT_TRUE(release_dc(dc));
    EXPECT_FALSE(fill_rect(dc, {0, 0, 1, 1}, 0));
    EXPECT_FALSE(draw_text(dc, {0, 0}, "x"));
    EXPECT_FALSE(release_dc(dc));
}

TEST(Fill, ContextOnDestroyedBitmapIsRefused) {
    std::string error;
    BitmapId b = create_bitmap(2, 2, 32, nullptr, 0, error);
    DcId dc = create_bitmap_dc(b);
    // Destroying the bitmap leaves the context unusable for drawing, but it is still released.
    destroy_bitmap(b);
    EXPECT_FALSE(fill_rect(dc, {0, 0, 1, 1}, 0));
    release_dc(dc);
}

TEST(Fill, AbsurdCoordinatesAreRefusedNotLoopedOver) {
    Canvas c(4, 4);
    // At 1 << 30 the spans reach 2^31, which does not fit in `int32_t`. Each call must return
    // false and paint nothing.
    const int32_t far = 1 << 30;
    EXPECT_FALSE(fill_rect(c.dc, {-far, -far, far, far}, 0));
    EXPECT_FALSE(draw_line(c.dc, {-far, 0}, {far, 0}));
    EXPECT_FALSE(draw_ellipse(c.dc, {0, 0, far, far}, true));
    EXPECT_FALSE(set_viewport_origin(c.dc, {far, 0}));
    EXPECT_FALSE(stretch_blt(c.dc, {0, 0, far, 4}, c.dc, {0, 0, 4, 4}, RasterOp::copy));
    EXPECT_FALSE(draw_text(c.dc, {far, 0}, "x"));
    EXPECT_EQ(c.picture(), std::vector<std::string>(4, "...."));
    // Large but sane shapes are clipped to the bitmap.
    EXPECT_TRUE(draw_ellipse(c.dc, {-100000, -100000, 100000, 100000}, true));
}

// Rounded corners: none gives the plain rectangle, corners as large as the
// box give the ellipse, and in between the corners are cut symmetrically
// while the sides stay straight; the outline leaves the interior alone.
TEST(Fill, RoundRectangleLiesBetweenRectangleAndEllipse) {
    // The box is 12x8. Corners of 12x8 equal the box, and corners of 50x50 exceed it, and both
    // must give the ellipse.
    const Rect box{1, 1, 13, 9};
    struct Case {
        int32_t corner_w, corner_h;
        bool filled;
        // Capture-less lambdas convert to this plain function pointer.
        void (*same_as)(DcId dc, const Rect& r, bool filled);
    };
    const Case cases[] = {
        {0, 0, true, [](DcId dc, const Rect& r, bool f) { draw_rectangle(dc, r, f); }},
        {0, 0, false, [](DcId dc, const Rect& r, bool f) { draw_rectangle(dc, r, f); }},
        {12, 8, true, [](DcId dc, const Rect& r, bool f) { draw_ellipse(dc, r, f); }},
        {50, 50, false, [](DcId dc, const Rect& r, bool f) { draw_ellipse(dc, r, f); }},
    };
    for (const Case& k : cases) {
        Canvas round(14, 10), other(14, 10);
        for (DcId dc : {round.dc, other.dc}) {
            set_pen(dc, 0x000000, 1);
            set_brush(dc, 0xFF0000);
        }
        draw_round_rect(round.dc, box, k.corner_w, k.corner_h, k.filled);
        // The other canvas is drawn with the same pen, brush and box, so any pixel difference
        // comes from the corner handling.
        k.same_as(other.dc, box, k.filled);
        for (int32_t y = 0; y < 10; ++y)
            for (int32_t x = 0; x < 14; ++x)
                EXPECT_EQ(round.at(x, y), other.at(x, y))
                    << x << "," << y << " corners " << k.corner_w << " x " << k.corner_h;
    }
    Canvas c(14, 10);
    set_pen(c.dc, 0x000000, 1);
    // 6x6 corners on the 12x8 box cut two pixels from each corner of the outline and leave the
    // interior untouched.
    draw_round_rect(c.dc, box, 6, 6, false);
    const std::vector<std::string> expected = {
        "..............", //
        "..##########..", //
        ".##........##.", //
        ".#..........#.", //
        ".#..........#.", //
        ".#..........#.", //
        ".#..........#.", //
        ".##........##.", //
        "..##########..", //
        "..............", //
    };
    EXPECT_EQ(c.picture(), expected);
}
