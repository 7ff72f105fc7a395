/*
 * Tests Region, a pixel set kept as rectangles: area() sums rectangle areas, which equals the
 * pixel count only when disjoint() holds too, so each case checks both.
 */
#include "platform/draw/geometry.h"

#include <gtest/gtest.h>

using platform::Rect;
using platform::Region;

namespace {
// Widens to int64_t before multiplying so a large width times height cannot overflow.
int64_t area(const Region& r) {
    int64_t a = 0;
    for (const Rect& x : r.rects())
        a += int64_t(x.width()) * x.height();
    return a;
}

// No two rectangles of a region may overlap, or fills would run twice.
bool disjoint(const Region& r) {
    const auto& v = r.rects();
    for (size_t i = 0; i < v.size(); ++i)
        for (size_t j = i + 1; j < v.size(); ++j)
            if (!v[i].intersected(v[j]).is_empty())
                return false;
    return true;
}
} // namespace

// Areas: overlapping 10x10 squares give 100+100-25=175; a 4x4 hole leaves 100-16=84; intersecting
// with {5,0,25,5} keeps 5x5 of each square, 50; {5,5,5,9} has zero width and {1,1,0,0} a negative
// extent, so both add nothing.
TEST(Region, OperationsKeepRectanglesDisjointAndCountPixelsOnce) {
    struct Case {
        const char* what;
        void (*apply)(Region&);
        int64_t area;
    };
    const Case cases[] = {
        {"union of overlapping squares",
         [](Region& r) {
             r.unite(Rect{0, 0, 10, 10});
             r.unite(Rect{5, 5, 15, 15});
         },
         175},
        {"union of a contained rectangle",
         [](Region& r) {
             r.unite(Rect{0, 0, 10, 10});
             r.unite(Rect{2, 2, 4, 4});
         },
         100},
        {"hole punched in the middle",
         [](Region& r) {
             r.unite(Rect{0, 0, 10, 10});
             r.subtract(Rect{3, 3, 7, 7});
         },
         84},
        {"subtract everything",
         [](Region& r) {
             r.unite(Rect{0, 0, 10, 10});
             r.subtract(Rect{-5, -5, 20, 20});
         },
         0},
        {"intersect with a rectangle",
         [](Region& r) {
             r.unite(Rect{0, 0, 10, 10});
             r.unite(Rect{20, 0, 30, 10});
             r.intersect(Rect{5, 0, 25, 5});
         },
         50},
        {"intersect two regions",
         [](Region& r) {
             r.unite(Rect{0, 0, 10, 10});
             Region o(Rect{5, 5, 50, 50});
             r.intersect(o);
         },
         25},
        {"empty rectangles are ignored",
         [](Region& r) {
             r.unite(Rect{5, 5, 5, 9});
             r.unite(Rect{1, 1, 0, 0});
         },
         0},
    };
    for (const Case& c : cases) {
        Region r;
        c.apply(r);
        EXPECT_EQ(area(r), c.area) << c.what;
        EXPECT_TRUE(disjoint(r)) << c.what;
    }
}

// Removing the top-left quarter leaves bounds at the full square. Right and bottom edges are
// exclusive, so x=10 is outside.
TEST(Region, ContainsAndBounds) {
    Region r(Rect{0, 0, 10, 10});
    r.subtract(Rect{0, 0, 5, 5});
    EXPECT_FALSE(r.contains({2, 2}));
    EXPECT_TRUE(r.contains({7, 2}));
    EXPECT_FALSE(r.contains({10, 9})); // right edge excluded
    EXPECT_EQ(r.bounds(), (Rect{0, 0, 10, 10}));
}
