// Points, rectangles, colours and regions shared by the window and drawing
// interfaces. Rectangles exclude their right and bottom edges.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// Colours are 0x00RRGGBB everywhere in the platform interface.
using Color = uint32_t;
constexpr Color rgb(uint8_t r, uint8_t g, uint8_t b) {
    return (Color(r) << 16) | (Color(g) << 8) | b;
}
constexpr uint8_t red_of(Color c) {
    return uint8_t(c >> 16);
}
constexpr uint8_t green_of(Color c) {
    return uint8_t(c >> 8);
}
constexpr uint8_t blue_of(Color c) {
    return uint8_t(c);
}

struct Point {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    bool is_empty() const { return right <= left || bottom <= top; }
    bool contains(Point p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    Rect translated(int32_t dx, int32_t dy) const {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }
    Rect intersected(const Rect& o) const;
    Rect united(const Rect& o) const; // bounding box; an empty side is ignored
    bool operator==(const Rect&) const = default;
};

// Coordinates drawing accepts: far beyond any bitmap, and far from overflow
// when origins are added.
constexpr int32_t max_coordinate = 1 << 20;
inline bool is_sane(Point p) {
    return p.x >= -max_coordinate && p.x <= max_coordinate && p.y >= -max_coordinate &&
           p.y <= max_coordinate;
}
inline bool is_sane(const Rect& r) {
    return is_sane(Point{r.left, r.top}) && is_sane(Point{r.right, r.bottom});
}

// Sums and differences of coordinates that may come from outside the
// program (an input script, a backend): clamped to the int32_t range
// instead of overflowing.
constexpr int32_t clamped_to_int32(int64_t v) {
    return int32_t(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
}
constexpr int32_t add_saturated(int32_t a, int32_t b) {
    return clamped_to_int32(int64_t(a) + b);
}
constexpr int32_t subtract_saturated(int32_t a, int32_t b) {
    return clamped_to_int32(int64_t(a) - b);
}

inline Rect make_rect(int32_t x, int32_t y, int32_t w, int32_t h) {
    return {x, y, x + w, y + h};
}

// A set of pixels kept as non-overlapping rectangles. Used for clipping and
// for the invalid area of windows.
class Region {
  public:
    Region() = default;
    explicit Region(const Rect& r);

    bool is_empty() const { return m_rects.empty(); }
    const std::vector<Rect>& rects() const { return m_rects; }
    Rect bounds() const;
    bool contains(Point p) const;

    void clear() { m_rects.clear(); }
    void unite(const Rect& r);
    void unite(const Region& r);
    void subtract(const Rect& r);
    void intersect(const Rect& r);
    void intersect(const Region& r);
    void translate(int32_t dx, int32_t dy);

  private:
    std::vector<Rect> m_rects;
};

} // namespace platform
